// The command line as a shell uses it: arguments in, text and an exit
// status out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "cli/utf8_path.h"
#include "cli_fixture.h"
#include "form/form_fields.h"
#include "form/load_record.h"
#include "form/user_actions.h"
#include "form/utf_text.h"
#include "record/factory_defaults.h"

namespace quorvel::test {
namespace {

// The record files every case can name.
Bytes FactoryExport() {
    // Loads the factory record into an in-memory form and exports it the way the window does, so
    // the file holds what the window would write for an untouched form; ExportedBytes gives empty
    // bytes if the export refuses.
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    return ExportedBytes(form, members);
}

// The edit runs between loading and exporting, so a change passes through the form and the
// export's checks as a user's would; if the edit leaves a form the export refuses, the file
// written from this is empty.
Bytes ModifiedExport(const std::function<void(InMemoryFormState&, SelectionMembers&)>& edit) {
    InMemoryFormState form;
    SelectionMembers members;
    LoadRecord(FactoryRecord(), form, members);
    edit(form, members);
    return ExportedBytes(form, members);
}

// Values that only a file from elsewhere can put into a record: list
// positions beyond their lists, a control character and a backslash in a text.
Bytes OddRecord() {
    // Starts from the factory bytes so every other field stays valid; the odd values below are
    // then written straight into the bytes, where no form control could put them.
    Bytes bytes = FactoryExport();
    // Both positions lie beyond their lists: show prints "(nothing selected)" for customization,
    // and for tts.encoding also "the record keeps 5".
    bytes[layout::kCustomization] = 7;
    bytes[layout::kTtsEncoding] = 5;
    bytes[layout::kApnName.offset] = 0x1B;
    bytes[layout::kApnName.offset + 1] = '\\';
    return bytes;
}

// Every test gets its own scratch folder, and SetUp writes into it every file the cases name, so a
// case may refer to any of them.
class CommandTest : public CliTest {
protected:
    void SetUp() override {
        WriteFile(dir / "factory.ini", FactoryExport());
        // Differs from the factory file in the APN2 password only, so the Diff cases expect
        // exactly one changed field.
        WriteFile(dir / "password.ini", ModifiedExport([](InMemoryFormState& f, SelectionMembers&) {
                      f.SetText(ControlId::Apn2Password, u"secret");
                  }));
        // The model is switched through ChooseItem, as a user's choice in the list, so the fields
        // that depend on the model follow it before the explosion-proof list is set.
        WriteFile(dir / "model1.ini", ModifiedExport([](InMemoryFormState& f, SelectionMembers& m) {
                      ChooseItem(f, m, ControlId::Model, kModelQT962x);
                      ChooseItem(f, m, ControlId::ExplosionProof, 1);
                  }));
        WriteFile(dir / "odd.ini", OddRecord());
        // Extra bytes after the record: show still reads it, and diff against the factory file
        // finds no difference, so bytes past the record are ignored.
        Bytes longer = FactoryExport();
        longer.resize(1000, 0x55);
        WriteFile(dir / "long.ini", longer);
        // One byte short of the record, refused as 文件长度不符合.
        Bytes shorter = FactoryExport();
        shorter.pop_back();
        WriteFile(dir / "short.ini", shorter);
        // A model byte the program does not know, refused as 非法文件 rather than for its length.
        Bytes model2 = FactoryExport();
        model2[layout::kModel] = 2;
        WriteFile(dir / "model2.ini", model2);
        // Zeros with the model byte set to 1: at 850 bytes it is shorter than the 865 a QT962x
        // export writes, so the length is checked against the model the file names.
        Bytes model1Short(850, 0);
        model1Short[layout::kModel] = 1;
        WriteFile(dir / "model1short.ini", model1Short);
        // A folder whose name looks like a record: opening it fails, and the same path serves as
        // an unreadable values file.
        fs::create_directory(dir / "folder.ini");
        // sys.ini is a folder here, so `make --output-dir sysini` cannot create the file and must
        // exit with 3.
        fs::create_directories(dir / "sysini" / "sys.ini");
        // Each JSON file breaks one rule: truncated text, an array instead of an object, a
        // misspelt field name, a list where text belongs, both tts.text and tts.greeting at once,
        // and a psn.default the QT962x record has no place for.
        WriteText("bad.json", "{\"apn.name\": ");
        WriteText("array.json", "[1, 2]");
        WriteText("unknown.json", "{\"apn.nmae\": \"x\"}");
        WriteText("wrongtype.json", "{\"apn.name\": [1]}");
        WriteText("greetings.json", "{\"tts.text\": \"4100\", \"tts.greeting\": \"B\"}");
        WriteText("values.json", "{\"apn.2.password\": \"secret\", \"psn.default\": 7}");
    }

    // Writes the string's bytes as they are, with no newline added.
    void WriteText(const std::string& name, const std::string& text) {
        WriteFile(dir / name, Bytes(text.begin(), text.end()));
    }
};

// One row of the table: `status` is the exit status, `out` left empty means only the `outHas`
// parts are checked, and a non-empty `errHas` turns the row into a usage-error check.
struct Case {
    std::string what;
    std::vector<std::string> args;
    int status;
    std::optional<std::string> out;  // the whole standard output, when it matters
    std::string err;                 // the whole standard error
    std::vector<std::string> outHas{};
    std::string errHas{};            // for usage errors: the word that names the problem
    std::string input{};             // standard input
};

// Lets googletest print a case by its `what` rather than as raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class CommandTableTest : public CommandTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CommandTableTest, StatusAndOutput) {
    const Case& c = GetParam();
#ifdef _WIN32
    // A Windows command line is UTF-16 text: bytes that are no UTF-8 cannot
    // reach the program there.
    for (const std::string& arg : c.args) {
        // A case whose argument is not valid UTF-8, such as "not utf-8", is skipped here rather
        // than failed.
        if (!Utf8ToUtf16(arg)) GTEST_SKIP() << "no Windows command line can hold this argument";
    }
#endif
    // Runs in the scratch folder, with `input` on standard input.
    const ProcessResult r = Run(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    // Standard output is compared whole only when the row gives it.
    if (c.out) {
        EXPECT_EQ(r.out, *c.out);
    }
    // Each expected part must appear somewhere in the output; the failure message shows the part
    // and the whole output.
    for (const std::string& part : c.outHas) EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    // With no word to look for, standard error is compared whole, so an empty `err` demands that
    // nothing was printed there.
    if (c.errHas.empty()) {
        EXPECT_EQ(r.err, c.err);
    } else {
        // A usage error is one line that names the problem.
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        // The first newline is the last character, so the message is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        // A usage error prints nothing on standard output.
        EXPECT_EQ(r.out, "");
    }
}

// Files that 导入 refuses: its exact message and status 2, nothing printed.
INSTANTIATE_TEST_SUITE_P(RefusedFiles, CommandTableTest, ::testing::Values(
    Case{"show short", {"show", "short.ini"}, 2, "", "文件长度不符合：short.ini\n"},
    Case{"show model 2", {"show", "model2.ini"}, 2, "", "非法文件：model2.ini\n"},
    Case{"show missing", {"show", "missing.ini"}, 2, "", "打开文件失败：missing.ini\n"},
    Case{"show folder", {"show", "folder.ini"}, 2, "", "打开文件失败：folder.ini\n"},
    Case{"show empty path", {"show", ""}, 2, "", "无效路径\n"},
    Case{"show short model 1", {"show", "model1short.ini"}, 2, "", "文件长度不符合：model1short.ini\n"},
    Case{"show json short", {"show", "--json", "short.ini"}, 2, "", "文件长度不符合：short.ini\n"},
    Case{"diff first refused", {"diff", "model2.ini", "factory.ini"}, 2, "", "非法文件：model2.ini\n"},
    Case{"diff second refused", {"diff", "factory.ini", "short.ini"}, 2, "", "文件长度不符合：short.ini\n"},
    Case{"diff second missing", {"diff", "factory.ini", "missing.ini"}, 2, "", "打开文件失败：missing.ini\n"},
    Case{"make from refused", {"make", "--from", "model2.ini"}, 2, "", "非法文件：model2.ini\n"}));

// Show prints one field a line, its name padded to a column and list values as item and index;
// only the lines named are checked, since the whole output lists every field.
INSTANTIATE_TEST_SUITE_P(Show, CommandTableTest, ::testing::Values(
    Case{"factory", {"show", "factory.ini"}, 0, std::nullopt, "",
         {"model                      QT731x (0)\n", "servers.default            山东服 (1)\n",
          "tts.text                   226BCE8F7F4F28756C51517FF95BB28B3A67\n",
          "tts.greeting               欢迎使用公网对讲机\n", "psn.default                1000000000\n",
          "messages.reset             1\n", "lcd.default                10\n"}},
    Case{"longer file", {"show", "long.ini"}, 0, std::nullopt, "", {"volume.indoor              233\n"}},
    Case{"model 1", {"show", "model1.ini"}, 0, std::nullopt, "",
         {"model                      QT962x (1)\n", "explosion_proof            防爆 (1)\n"}},
    Case{"odd values", {"show", "odd.ini"}, 0, std::nullopt, "",
         {"customization              (nothing selected)\n",
          "tts.encoding               (nothing selected; the record keeps 5)\n",
          "apn.name                   \\x1B\\\\net\n"}},
    Case{"json", {"show", "--json", "factory.ini"}, 0, std::nullopt, "",
         {"\"model\": \"QT731x\"", "\"servers.custom.port\": 1395", "\"apn.show_menu\": 1",
          "\"tts.greeting\": \"欢迎使用公网对讲机\""}},
    Case{"json odd values", {"show", "--json", "odd.ini"}, 0, std::nullopt, "",
         {"\"customization\": null", "\"tts.encoding\": 5", "\"apn.name\": \"\\u001b\\\\net\""}}));

// Diff exits 0 when the records agree and 1 when they differ, printing each changed field with "-
// " for the first file and "+ " for the second, or "a" and "b" keys in JSON; a field only one
// model stores shows as not in the other model's record.
INSTANTIATE_TEST_SUITE_P(Diff, CommandTableTest, ::testing::Values(
    Case{"same", {"diff", "factory.ini", "long.ini"}, 0, "", ""},
    Case{"one password", {"diff", "factory.ini", "password.ini"}, 1,
         "apn.2.password\n- ptel.wave\n+ secret\n", ""},
    Case{"one password json", {"diff", "--json", "factory.ini", "password.ini"}, 1,
         "{\n  \"apn.2.password\": {\n    \"a\": \"ptel.wave\",\n    \"b\": \"secret\"\n  }\n}\n", ""},
    Case{"same json", {"diff", "--json", "factory.ini", "factory.ini"}, 0, "{}\n", ""},
    Case{"models", {"diff", "factory.ini", "model1.ini"}, 1, std::nullopt, "",
         {"model\n- QT731x (0)\n+ QT962x (1)\n", "psn.default\n- 1000000000\n+ (not in a QT962x record)\n",
          "explosion_proof\n- (not in a QT731x record)\n+ 防爆 (1)\n"}}));

// What 导出 refuses: its first message, status 1, no file.
INSTANTIATE_TEST_SUITE_P(MakeRefused, CommandTableTest, ::testing::Values(
    Case{"psn", {"make", "--set", "psn.default=0"}, 1, "", "默认PSN值非法 x>0\n"},
    Case{"password", {"make", "--set", "menu.password=12345"}, 1, "", "服务器菜单密码不为6\n"},
    Case{"gps without messages", {"make", "--set", "gps.enabled=1", "--set", "messages.enabled=0"}, 1, "",
         "使能GPS后必须使能部标\n"},
    Case{"account", {"make", "--set", "apn.3.account=" + std::string(31, 'a')}, 1, "", "APN3账号太长\n"},
    Case{"first of two", {"make", "--set", "apn.2.account=" + std::string(31, 'a'), "--set",
                          "apn.1.password=" + std::string(31, 'a')}, 1, "", "APN1密码太长\n"},
    Case{"duplicate time", {"make", "--set", "lcd.times.2=10"}, 1, "", "屏显值不能重复\n"},
    Case{"time range", {"make", "--set", "lcd.times.2=301"}, 1, "", "屏显值非法 0<x<300\n"},
    Case{"default time", {"make", "--set", "lcd.default=61"}, 1, "", "所选默认屏显值不属于屏显列表中的值\n"},
    Case{"greeting too long", {"make", "--set", "tts.greeting=" + std::string(20, 'g')}, 1, "",
         "TTS太长,最多20个字\n"}));

// A file that cannot be read or written is told apart from a refused form:
// status 2 for what make reads, 3 for the sys.ini it cannot write.
INSTANTIATE_TEST_SUITE_P(MakeFiles, CommandTableTest, ::testing::Values(
    Case{"no folder", {"make", "--output-dir", "missing/folder"}, 3, "", "文件创建失败：missing/folder\n"},
    Case{"onto a folder", {"make", "--output-dir", "sysini"}, 3, "", "文件创建失败：sysini\n"},
    Case{"values file missing", {"make", "--values", "missing.json"}, 2, "",
         "quorvel: cannot read the values file \"missing.json\"\n"},
    Case{"values file is a folder", {"make", "--values", "folder.ini"}, 2, "",
         "quorvel: cannot read the values file \"folder.ini\"\n"}));

// Usage errors: status 64 and one line that names the problem.
INSTANTIATE_TEST_SUITE_P(Usage, CommandTableTest, ::testing::Values(
    Case{"no command", {}, 64, "", "", {}, "subcommand"},
    Case{"unknown command", {"shwo", "factory.ini"}, 64, "", "", {}, "shwo"},
    Case{"no file", {"show"}, 64, "", "", {}, "FILE"},
    Case{"unknown option", {"show", "--yaml", "factory.ini"}, 64, "", "", {}, "--yaml"},
    Case{"diff one file", {"diff", "factory.ini"}, 64, "", "", {}, "B"},
    Case{"unknown field", {"make", "--set", "apn.nmae=x"}, 64, "", "", {}, "apn.nmae"},
    Case{"no equals", {"make", "--set", "apn.name"}, 64, "", "", {}, "NAME=VALUE"},
    Case{"no such item", {"make", "--set", "servers.default=北京服"}, 64, "", "", {}, "北京服"},
    Case{"index beyond", {"make", "--set", "apn.default=4"}, 64, "", "", {}, "apn.default"},
    Case{"model", {"make", "--model", "QT999x"}, 64, "", "", {}, "QT999x"},
    Case{"empty model", {"make", "--set", "model="}, 64, "", "", {}, "model"},
    Case{"check", {"make", "--set", "servers.auto=2"}, 64, "", "", {}, "servers.auto"},
    // A number field takes a number only, named with its field when it is not one.
    Case{"chinese number", {"make", "--set", "lcd.default=三十"}, 64, "", "", {}, "lcd.default: \"三十\""},
    Case{"chinese port", {"make", "--set", "servers.custom.port=一千"}, 64, "", "", {},
         "servers.custom.port: \"一千\""},
    Case{"trailing letters", {"make", "--set", "psn.default=12abc"}, 64, "", "", {}, "psn.default: \"12abc\""},
    Case{"empty number", {"make", "--set", "volume.indoor="}, 64, "", "", {}, "volume.indoor: \"\""},
    Case{"json number text", {"make", "--values", "-"}, 64, "", "", {}, "lcd.times.1: \"ten\"",
         "{\"lcd.times.1\": \"ten\"}"},
    // A field the chosen model's record has no place for is refused, naming the model.
    Case{"psn for QT962x", {"make", "--model", "QT962x", "--set", "psn.default=42"}, 64, "", "", {},
         "psn.default: a QT962x record"},
    Case{"model chosen last", {"make", "--set", "volume.outdoor=9", "--set", "model=1"}, 64, "", "", {},
         "volume.outdoor: a QT962x record"},
    Case{"explosion proof for QT731x", {"make", "--set", "explosion_proof=防爆"}, 64, "", "", {},
         "explosion_proof: a QT731x record"},
    Case{"values for QT962x", {"make", "--values", "values.json", "--model", "QT962x"}, 64, "", "", {},
         "psn.default: a QT962x record"},
    Case{"bad json", {"make", "--values", "bad.json"}, 64, "", "", {}, "bad.json"},
    Case{"json array", {"make", "--values", "array.json"}, 64, "", "", {}, "object"},
    Case{"json unknown", {"make", "--values", "unknown.json"}, 64, "", "", {}, "apn.nmae"},
    Case{"json type", {"make", "--values", "wrongtype.json"}, 64, "", "", {}, "apn.name"},
    Case{"json greetings", {"make", "--values", "greetings.json"}, 64, "", "", {}, "tts.greeting"},
    Case{"not utf-8", {"make", "--set", "apn.name=\xC3("}, 64, "", "", {}, "UTF-8"},
    // Nothing a user typed reaches the terminal as a control character.
    Case{"escaped name", {"make", "--set", "a\x1B[31m\xFF=1"}, 64, "", "", {}, "\"a\\x1B[31m\\xFF\""},
    Case{"json not utf-8", {"make", "--values", "-"}, 64, "", "", {}, "UTF-8", "{\"apn.name\": \"\xC3(\"}"}));

// The version string is the literal joined with the QUORVEL_VERSION macro at compile time; the
// main help must name the exit statuses 2 and 3.
INSTANTIATE_TEST_SUITE_P(Help, CommandTableTest, ::testing::Values(
    Case{"version", {"--version"}, 0, "quorvel " QUORVEL_VERSION "\n", ""},
    Case{"help", {"--help"}, 0, std::nullopt, "",
         {"show", "make", "diff", "fields", "2 a file cannot be read", "3 make: sys.ini cannot be written"}},
    Case{"show help", {"show", "--help"}, 0, std::nullopt, "", {"--json", "FILE"}},
    Case{"make help", {"make", "--help"}, 0, std::nullopt, "",
         {"--from", "--model", "--set", "--values", "--output-dir"}},
    Case{"diff help", {"diff", "--help"}, 0, std::nullopt, "", {"--json"}},
    Case{"fields help", {"fields", "--help"}, 0, std::nullopt, "", {"--json"}}));

// ---------------------------------------------------------------- beyond the table

TEST_F(CommandTest, ShowPrintsEverySettingTheRecordHolds) {
    // Checks both models, since each stores a different set of fields.
    for (const char* file : {"factory.ini", "model1.ini"}) {
        const ProcessResult r = Run({"show", file});
        ASSERT_EQ(r.status, 0) << r.err;
        // model1.ini was made with the QT962x model chosen, the factory file is a QT731x record.
        const ModelIndex model = std::string(file) == "factory.ini" ? kModelQT731x : kModelQT962x;
        for (const FormField& f : FormFields()) {
            // A name followed by a space at the start of a line, either after a newline or at the
            // very start of the output, so a name that is the prefix of a longer one does not
            // count.
            const bool shown = r.out.find("\n" + std::string(f.name) + " ") != std::string::npos ||
                               r.out.rfind(std::string(f.name) + " ", 0) == 0;
            // A field is printed exactly when that model's record stores it, no more and no fewer.
            EXPECT_EQ(shown, StoredIn(f, model)) << file << " " << f.name;
        }
    }
}

// Whether some line of `text` starts with `start` and holds every one of `parts`.
bool HasLine(const std::string& text, const std::string& start, const std::vector<std::string>& parts) {
    // Reads `text` line by line; the line break itself is not part of `line`.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // rfind from position 0 tests whether the line starts with `start`.
        if (line.rfind(start, 0) != 0) continue;
        const auto has = [&line](const std::string& part) { return line.find(part) != std::string::npos; };
        // All parts must sit on the same line, not spread over several.
        if (std::all_of(parts.begin(), parts.end(), has)) return true;
    }
    return false;
}

// Rows of `quorvel fields` written out as a technician reads them: name,
// control ID, kind, the caption that tells the field apart, limit.
TEST_F(CommandTest, FieldsShowsControlKindCaptionAndLimit) {
    // The text form and the JSON form are checked against the same rows.
    const ProcessResult text = Run({"fields"});
    ASSERT_EQ(text.status, 0);
    // parse throws on output that is not JSON, which fails the test.
    const nlohmann::json table = nlohmann::json::parse(Run({"fields", "--json"}).out);
    struct Row {
        const char* name;
        int control;
        const char* kind;
        const char* caption;
        const char* limit;
    };
    // The rows cover each kind of field, list, text, number and check, and each kind of limit,
    // from a length to a list of items.
    const Row rows[] = {
        {"model", 1001, "list", "机型", "0 QT731x | 1 QT962x"},
        {"servers.hangzhou.gps", 1003, "text", "杭州服GPS", "at most 39 characters"},
        {"servers.custom.port", 1045, "number", "自定义GPS端口", "at most 65535"},
        {"servers.gps_auto", 1054, "check", "GPS模式自动", "0 or 1"},
        {"apn.3.account", 1016, "text", "APN3:", "at most 30 characters"},
        {"apn.3.password", 1017, "text", "APN3密码", "at most 30 characters"},
        {"tts.greeting", 1020, "text", "开机TTS播放", "at most 19 characters, written as hexadecimal UTF-16 (UNICODE)"},
        {"menu.password", 1021, "text", "服务器菜单密码", "exactly 6 characters"},
        {"lcd.times.4", 1025, "number", "LCD屏显示时间4", "0 to 300, the five times all different"},
        {"volume.outdoor", 1042, "number", "公网室外模式音量", "0 to 255"},
        {"explosion_proof", 1044, "list", "防爆", "0 无 | 1 防爆"},
        {"psn.default", 1057, "number", "默认PSN", "1 to 2147483647"},
    };
    for (const Row& row : rows) {
        // Each failure names the row it happened on.
        SCOPED_TRACE(row.name);
        // An ASSERT that fails here returns from the whole test body, so the rows after a missing
        // name go unchecked.
        const auto json = std::find_if(table.begin(), table.end(), [&](const auto& f) { return f["name"] == row.name; });
        ASSERT_NE(json, table.end());
        EXPECT_EQ((*json)["control"], row.control);
        EXPECT_EQ((*json)["kind"], row.kind);
        EXPECT_EQ((*json)["caption"], row.caption);
        EXPECT_EQ((*json)["limit"], row.limit);
        // Each value must stand between spaces on the name's line, so a control ID like 1003
        // cannot match inside a longer number; the limit needs only a leading space because it may
        // end the line.
        EXPECT_TRUE(HasLine(text.out, std::string(row.name) + " ",
                            {" " + std::to_string(row.control) + " ", std::string(" ") + row.kind + " ",
                             std::string(" ") + row.caption + " ", std::string(" ") + row.limit}))
            << text.out;
    }
}

// Every field the command line knows, once each, in both forms of `fields`
// and in `make --help`: 47 of them, as README says.
TEST_F(CommandTest, FieldsAndMakeHelpNameTheSameFortySevenFields) {
    const ProcessResult text = Run({"fields"});
    const ProcessResult help = Run({"make", "--help"});
    ASSERT_EQ(text.status, 0);
    ASSERT_EQ(help.status, 0);
    const nlohmann::json table = nlohmann::json::parse(Run({"fields", "--json"}).out);
    std::vector<std::string> lineNames;
    std::istringstream lines(text.out);
    // The first word of each line is taken as a field name, so the text form may hold no header or
    // blank line if the count below is to come out at 47.
    for (std::string line; std::getline(lines, line);) lineNames.push_back(line.substr(0, line.find(' ')));
    std::multiset<std::string> helpWords;
    std::istringstream words(help.out);
    // A multiset of every whitespace-separated word of the help, so a name's count shows whether
    // the help names it exactly once.
    for (std::string word; words >> word;) helpWords.insert(word);
    ASSERT_EQ(table.size(), 47u);
    ASSERT_EQ(lineNames.size(), 47u);
    std::set<std::string> names;
    // Index i in the JSON array must match line i of the text form, and each name may occur only
    // once.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string name = table[i]["name"];
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(lineNames[i], name);
        EXPECT_EQ(helpWords.count(name), 1u) << name;
    }
}

// The JSON form gives each limit as separate keys with plain values rather than the phrase the
// text form prints.
TEST_F(CommandTest, FieldsJsonGivesTheLimitsInParts) {
    const nlohmann::json table = nlohmann::json::parse(Run({"fields", "--json"}).out);
    // A name that is not in the table yields a null value, so the checks on it fail instead of
    // throwing.
    const auto field = [&table](std::string_view name) {
        for (const auto& f : table) {
            if (f["name"] == name) return f;
        }
        return nlohmann::json();
    };
    EXPECT_EQ(field("apn.1.account")["max_length"], 30);
    EXPECT_EQ(field("menu.password")["length"], 6);
    EXPECT_EQ(field("lcd.times.2")["min"], 0);
    EXPECT_EQ(field("lcd.times.2")["max"], 300);
    EXPECT_EQ(field("pcb.layers")["one_of"], nlohmann::json({2, 4}));
    EXPECT_EQ(field("servers.gps1")["items"], nlohmann::json({"杭州服", "山东服", "自定义"}));
    EXPECT_EQ(field("psn.default")["models"], "QT731x");
}

// Whether `printed` is one line holding the full path of `file` (UTF-8).
bool NamesFile(const std::string& printed, const fs::path& file) {
    // The output must end with a newline; more than one line leaves a newline inside the path,
    // which then names no file.
    if (printed.empty() || printed.back() != '\n') return false;
    // Decodes the printed UTF-8 into a path, so a folder name with Chinese characters compares
    // correctly on every platform.
    const fs::path path = cli::PathFromUtf8(printed.substr(0, printed.size() - 1));
    std::error_code error;
    // The error_code form of equivalent does not throw; it gives false when either path does not
    // exist.
    return path.is_absolute() && path.filename() == "sys.ini" && fs::equivalent(path, file, error);
}

TEST_F(CommandTest, MakeWritesSysIniAndPrintsItsPath) {
    // With no options make writes the factory record as sys.ini into the current folder, here the
    // scratch folder.
    const ProcessResult r = Run({"make"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(NamesFile(r.out, SysIni())) << r.out;
    // The written file is byte for byte what the window exports for the factory record.
    EXPECT_EQ(ReadFile(SysIni()), FactoryExport());
}

TEST_F(CommandTest, RefusedMakeWritesNothing) {
    const Bytes before = FactoryExport();
    // A placeholder of 10 bytes: if it is still there after both runs, neither run touched
    // sys.ini.
    WriteFile(SysIni(), Bytes(10, 0x77));
    // Status 1 is a form the export refuses, 64 a usage error; neither may write.
    EXPECT_EQ(Run({"make", "--set", "psn.default=-1"}).status, 1);
    EXPECT_EQ(Run({"make", "--set", "nosuch=1"}).status, 64);
    EXPECT_EQ(ReadFile(SysIni()), Bytes(10, 0x77));
}

TEST_F(CommandTest, MakeIntoAFolderWithAChineseName) {
    // A u8 literal makes the path UTF-8 on every platform.
    fs::create_directory(dir / fs::path(u8"对讲机 配置"));
    const ProcessResult r = Run({"make", "--output-dir", "对讲机 配置", "--set", "apn.name=中国"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(NamesFile(r.out, dir / fs::path(u8"对讲机 配置") / "sys.ini")) << r.out;
    const Bytes written = ReadFile(dir / fs::path(u8"对讲机 配置") / "sys.ini");
    // 826 bytes is the size of the QT731x export, the factory model.
    ASSERT_EQ(written.size(), 826u);
    // A character keeps its low byte: 中 U+4E2D, 国 U+56FD.
    EXPECT_EQ(written[layout::kApnName.offset], 0x2D);
    // 国 U+56FD keeps FD.
    EXPECT_EQ(written[layout::kApnName.offset + 1], 0xFD);
}

// Characters the record cannot keep are told on standard error, a line a
// field, and change nothing else: the same record, the same exit status.
TEST_F(CommandTest, CharactersStoredAsOtherBytesAreWarnedOf) {
    // Both fields hold characters wider than one byte; 乙 is stored as its low byte 0x59, the
    // letter Y.
    const ProcessResult warned = Run({"make", "--set", "apn.name=中国电信", "--set", "apn.3.password=x乙"});
    ASSERT_EQ(warned.status, 0) << warned.err;
    // One line per affected field, in the order the fields were set, listing the bytes that will
    // be stored; the exit status stays 0.
    EXPECT_EQ(warned.err, "apn.name: 字符“中国电信”无法原样保存，将存为其他字节：2D FD 35 E1\n"
                          "apn.3.password: 字符“乙”无法原样保存，将存为其他字节：59\n");
    const Bytes written = ReadFile(SysIni());
    // The same form typed as the bytes it is stored as (乙 is U+4E59).
    const ProcessResult plain = Run({"make", "--set", "apn.name=-ý5á", "--set", "apn.3.password=xY"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(ReadFile(SysIni()), written);

    // The warning still comes first, before the export's own refusal, which gives status 1.
    const ProcessResult refused = Run({"make", "--set", "apn.name=中", "--set", "psn.default=0"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "apn.name: 字符“中”无法原样保存，将存为其他字节：2D\n默认PSN值非法 x>0\n");
}

TEST_F(CommandTest, ModelSwitchAndExplosionProof) {
    // QT962x is the model whose record has an explosion-proof field; its export is 865 bytes.
    const ProcessResult r = Run({"make", "--model", "QT962x", "--set", "explosion_proof=防爆"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes written = ReadFile(SysIni());
    ASSERT_EQ(written.size(), 865u);
    // The record keeps the character 'F' here, not the list position 1.
    EXPECT_EQ(written[layout::kExplosionProof], 'F');
    // Status 0 means the command line built the same record the window exported for model1.ini.
    EXPECT_EQ(Run({"diff", "sys.ini", "model1.ini"}).status, 0);
}

// Switching GPS on switches the text messages on, as a click does in the window.
TEST_F(CommandTest, GpsSwitchesTheTextMessagesOn) {
    // The --set values are applied in order: messages off, then GPS on, which switches them back
    // on; the opposite order is refused, as the "gps without messages" case shows.
    ASSERT_EQ(Run({"make", "--set", "messages.enabled=0", "--set", "gps.enabled=1"}).status, 0);
    const Bytes written = ReadFile(SysIni());
    EXPECT_EQ(written[layout::kGpsEnabled], 1);
    EXPECT_EQ(written[layout::kTextMessagesEnabled], 1);
}

TEST_F(CommandTest, FromAFileKeepsItsValues) {
    // --from starts from the file's values instead of the factory record.
    ASSERT_EQ(Run({"make", "--from", "password.ini", "--set", "psn.default=5"}).status, 0);
    const ProcessResult r = Run({"diff", "password.ini", "sys.ini"});
    EXPECT_EQ(r.status, 1);
    // Only the value set differs, so the APN2 password from password.ini was kept.
    EXPECT_EQ(r.out, "psn.default\n- 1000000000\n+ 5\n");
}

TEST_F(CommandTest, ValuesFromAFileAndFromStandardInput) {
    ASSERT_EQ(Run({"make", "--values", "values.json"}).status, 0);
    const Bytes fromFile = ReadFile(SysIni());
    // psn.default given as the text "7" on standard input yields the same record as the number 7
    // from the file; text that is no number, like "ten", is refused.
    ASSERT_EQ(Run({"make", "--values", "-"}, "{\"apn.2.password\": \"secret\", \"psn.default\": \"7\"}").status, 0);
    EXPECT_EQ(ReadFile(SysIni()), fromFile);
    const ProcessResult r = Run({"diff", "password.ini", "sys.ini"});
    // The JSON also kept the APN2 password, so only psn.default differs from password.ini.
    EXPECT_EQ(r.out, "psn.default\n- 1000000000\n+ 7\n");
}

TEST_F(CommandTest, GreetingIsWrittenInHexadecimalAsUnicode) {
    // The encoding is set to GBK first, yet the greeting set after it leaves the record at
    // UNICODE.
    ASSERT_EQ(Run({"make", "--set", "tts.encoding=GBK", "--set", "tts.greeting=欢迎"}).status, 0);
    const ProcessResult r = Run({"show", "--json", "sys.ini"});
    const nlohmann::json shown = nlohmann::json::parse(r.out);
    // Each character is four hex digits, low byte first: 欢 U+6B22 gives 226B, 迎 U+8FCE gives CE8F.
    EXPECT_EQ(shown["tts.text"], "226BCE8F");
    EXPECT_EQ(shown["tts.greeting"], "欢迎");
    EXPECT_EQ(shown["tts.encoding"], "UNICODE");
}

TEST_F(CommandTest, OddValuesSurviveShowAndMake) {
    // What the window writes after importing the odd file.
    InMemoryFormState form;
    SelectionMembers members;
    // Assigning the bytes to a QT731x record bypasses the file checks of import, as the window's
    // own loading would after them.
    ConfigRecord odd(kModelQT731x);
    odd.Assign(OddRecord());
    LoadRecord(odd, form, members);
    const Bytes expected = ExportedBytes(form, members);
    // The export must accept the odd form; empty bytes would make the comparison below
    // meaningless.
    ASSERT_FALSE(expected.empty());
    const ProcessResult shown = Run({"show", "--json", "odd.ini"});
    ASSERT_EQ(shown.status, 0);
    // Show's JSON output fed back as the values makes a round trip: the null selection, the kept 5
    // and the escaped characters must come back as the same record.
    ASSERT_EQ(Run({"make", "--values", "-"}, shown.out).status, 0);
    // The command line's result must equal what the window writes after importing the same file.
    EXPECT_EQ(ReadFile(SysIni()), expected);
}

}  // namespace
}  // namespace quorvel::test
