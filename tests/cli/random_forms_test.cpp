// On many random forms: the command line writes the bytes the window writes,
// or says the window's first message; what it shows it can make again.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "form/form_problems.h"
#include "form/load_record.h"
#include "form_arguments.h"
#include "random_form.h"

namespace quorvel::test {
namespace {

// Seeds run from 1 to this count. Each seed fixes both the random form and the random argument
// choices.
constexpr unsigned kForms = 40;

// rng advances once for each list field whose index is in range, choosing between item text and
// index. The arguments therefore depend on the rng's state as well as on the form.
std::vector<std::string> MakeArguments(const FormState& form, const SelectionMembers& members, std::mt19937& rng) {
    std::vector<std::string> args{"make"};
    const std::vector<std::string> set = SetArguments(form, members, rng);
    args.insert(args.end(), set.begin(), set.end());
    return args;
}

class RandomFormsTest : public CliTest {};

TEST_F(RandomFormsTest, MakeWritesTheBytesOfEncoding) {
    for (unsigned seed = 1; seed <= kForms; ++seed) {
        auto [form, members] = RandomForm(seed);
        const Bytes expected = ExportedBytes(form, members);
        // An empty export means the form was refused, so every RandomForm seed must give a form
        // that export accepts.
        ASSERT_FALSE(expected.empty()) << seed;
        std::mt19937 rng(seed);
        const ProcessResult r = Run(MakeArguments(form, members, rng));
        ASSERT_EQ(r.status, 0) << seed << " " << r.err;
        EXPECT_EQ(ReadFile(SysIni()), expected) << seed;
    }
}

// A few fields of a valid form made wrong, each in a way export refuses.
void Spoil(InMemoryFormState& form, std::mt19937& rng) {
    using C = ControlId;
    // pick(n) lies in [0, n). The count below gives one to three spoilings, and the same kind may
    // repeat.
    const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const std::size_t count = 1 + pick(3);
    for (std::size_t i = 0; i < count; ++i) {
        switch (pick(8)) {
        case 0: {
            const std::array texts{C::HangzhouGpsAddress, C::ClusterAddress, C::ApnName, C::Apn3Password, C::TtsText};
            // Eighty characters exceeds every listed field's limit: addresses refuse 40, APN
            // fields 31, and the TTS text 80.
            form.SetText(texts[pick(texts.size())], std::u16string(80, u'x'));
            break;
        }
        // The menu password must have exactly 6 characters.
        case 1: form.SetText(C::MenuPassword, std::u16string(pick(2) ? 5 : 7, u'1')); break;
        // -1 and 301 both fall outside the accepted time range.
        case 2: form.SetText(kLcdTimeFields[pick(5)], pick(2) ? u"-1" : u"301"); break;
        case 3: form.SetText(kLcdTimeFields[1], form.GetText(kLcdTimeFields[3])); break;
        case 4: form.SetText(C::DefaultLcdTime, u"-7"); break;  // no valid time is negative
        // Volumes must lie within 0 to 255.
        case 5: form.SetText(pick(2) ? C::IndoorVolume : C::OutdoorVolume, pick(2) ? u"256" : u"-3"); break;
        // Zero is refused both for PCB layers (only 2 or 4) and for the PSN (must be above 0).
        case 6: form.SetText(pick(2) ? C::PcbLayers : C::DefaultPsn, u"0"); break;
        default:
            form.SetCheck(C::GpsEnabled, true);
            form.SetCheck(C::TextMessagesEnabled, false);
            break;
        }
    }
}

TEST_F(RandomFormsTest, MakeSaysTheFirstMessageOfEncoding) {
    unsigned refused = 0;
    for (unsigned seed = 1; seed <= kForms; ++seed) {
        auto [form, members] = RandomForm(seed);
        std::mt19937 rng(seed);
        Spoil(form, rng);
        // Spoil has already advanced rng, so this seed's argument choices differ from those in
        // MakeWritesTheBytesOfEncoding.
        const EncodeResult expected = EncodeForm(form, members);
        const ProcessResult r = Run(MakeArguments(form, members, rng));
        // The volume, PCB, PSN and GPS spoilings touch fields that only the first model checks, so
        // a second-model form can still pass.
        if (expected.ok()) {
            // Only the second model's export ignores the first model's fields.
            EXPECT_EQ(members.selectedModel, kModelQT962x) << seed;
            EXPECT_EQ(r.status, 0) << seed << " " << r.err;
            EXPECT_EQ(ReadFile(SysIni()), ExportedBytes(form, members)) << seed;
            // The file is removed so that a later refused seed's check that nothing was written is
            // not fooled by this output.
            fs::remove(SysIni());
            continue;
        }
        ++refused;
        EXPECT_EQ(r.status, 1) << seed;
        // A line for each field whose characters change, then the message.
        const std::vector<std::string> lines = Lines(r.err);
        // Each ListByteWarnings entry prints one line before the refusal message.
        ASSERT_EQ(lines.size(), ListByteWarnings(form).size() + 1) << seed << " " << r.err;
        EXPECT_EQ(lines.back(), expected.message) << seed;
        EXPECT_EQ(r.out, "") << seed;
        EXPECT_FALSE(fs::exists(SysIni())) << seed;
    }
    // More than 20 of the 40 forms must be refused, so the refusal path is actually exercised.
    EXPECT_GT(refused, kForms / 2);
}

// A record as the window writes it after importing a file that names list
// positions beyond their lists and any TTS encoding byte.
Bytes WindowWritten(unsigned seed) {
    auto [form, members] = RandomForm(seed);
    EncodeResult encoded = EncodeForm(form, members);
    // Dereferencing is valid because RandomForm's forms encode successfully, as
    // MakeWritesTheBytesOfEncoding requires.
    ConfigRecord record = *encoded.record;
    std::mt19937 rng(seed);
    for (std::size_t offset : {layout::kCustomization, layout::kDefaultServer, layout::kSecondaryServer,
                               layout::kGps1Server, layout::kDefaultApn, layout::kAuthType, layout::kTtsEncoding}) {
        // Each of the seven bytes is replaced by a random byte with probability one in three.
        if (rng() % 3 == 0) record.SetU8(offset, static_cast<std::uint8_t>(rng()));
    }
    InMemoryFormState loaded;
    SelectionMembers loadedMembers;
    LoadRecord(record, loaded, loadedMembers);
    return ExportedBytes(loaded, loadedMembers);
}

TEST_F(RandomFormsTest, ShowJsonMakesTheSameBytesAgain) {
    for (unsigned seed = 1; seed <= kForms; ++seed) {
        const Bytes record = WindowWritten(seed);
        ASSERT_FALSE(record.empty()) << seed;
        WriteFile(dir / "radio.ini", record);
        const ProcessResult shown = Run({"show", "--json", "radio.ini"});
        ASSERT_EQ(shown.status, 0) << seed;
        // The JSON from show is fed to make on standard input, and the result must match the
        // record byte for byte.
        const ProcessResult made = Run({"make", "--values", "-"}, shown.out);
        ASSERT_EQ(made.status, 0) << seed << " " << made.err;
        EXPECT_EQ(ReadFile(SysIni()), record) << seed << "\n" << shown.out;
        const ProcessResult diff = Run({"diff", "radio.ini", "sys.ini"});
        // diff exits 0 when it finds no difference between the two files.
        EXPECT_EQ(diff.status, 0) << diff.out;
    }
}

}  // namespace
}  // namespace quorvel::test
