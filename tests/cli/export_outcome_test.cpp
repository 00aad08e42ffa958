// What `quorvel make` says when the disk fails it, made to fail for real by
// strace's fault injection: the status and the words follow the file in
// place. And what it says when sys.ini is protected.
#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "cli_fixture.h"

namespace quorvel::test {
namespace {

class ExportOutcomeTest : public CliTest {
protected:
    void SetUp() override {
        fs::create_directory(Out());
        WriteFile(Out() / "sys.ini", old_);
    }
    fs::path Out() const { return dir / "out"; }
    std::vector<std::string> MakeArgs() const { return {"make", "--output-dir", Out().string()}; }

    const Bytes old_ = PatternBytes(865, 1);
};

// The command line writes each "\" of a message as "\\", so that its escapes
// ("\x1B") stay readable as such: a Windows folder shows it.
std::string AsPrinted(const std::string& path) {
    std::string printed;
    for (char c : path) printed += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return printed;
}

#ifndef _WIN32

// The file's own flush is the first fsync of `quorvel make`, the folder's
// after the rename the second.
struct InjectCase {
    const char* name;
    const char* inject;
    bool replaced;
};

class InjectedFailureTest : public ExportOutcomeTest, public ::testing::WithParamInterface<InjectCase> {};

TEST_P(InjectedFailureTest, StatusAndWordsMatchTheFileInPlace) {
    const fs::path strace = "/usr/bin/strace";
    std::error_code error;
    if (!fs::exists(strace, error)) GTEST_SKIP() << "strace is missing (scripts/deps.sh installs it)";
    std::vector<std::string> args = {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e", GetParam().inject,
                                     "--", QuorvelProgram().string()};
    for (const std::string& arg : MakeArgs()) args.push_back(arg);
    const ProcessResult r = RunProcess(strace, args, {}, dir.path());

    // What the same command writes undisturbed.
    fs::create_directory(dir / "reference");
    ASSERT_EQ(Run({"make", "--output-dir", (dir / "reference").string()}).status, 0);
    const Bytes made = ReadFile(dir / "reference" / "sys.ini");
    if (GetParam().replaced) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, (Out() / "sys.ini").string() + "\n");
        EXPECT_EQ(r.err, std::string(kNotDurable) + "\n");
        EXPECT_EQ(ReadFile(Out() / "sys.ini"), made);
    } else {
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(kFailed) + "：" + Out().string() + "\n");
        EXPECT_EQ(ReadFile(Out() / "sys.ini"), old_);
    }
    EXPECT_EQ(Snapshot(Out()).size(), 1u) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(
    Fsync, InjectedFailureTest,
    ::testing::Values(InjectCase{"FileFlushFails", "inject=fsync:error=EIO:when=1", false},
                      InjectCase{"FolderFlushFails", "inject=fsync:error=EIO:when=2", true},
                      InjectCase{"EveryFlushFails", "inject=fsync:error=EIO", false}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

// A sys.ini the user protected is kept, and the reason follows the message.
TEST_F(ExportOutcomeTest, ReadOnlySysIniIsKeptAndTheReasonGiven) {
    fs::permissions(Out() / "sys.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ProcessResult r = Run(MakeArgs());
    fs::permissions(Out() / "sys.ini", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, std::string(kFailed) + "：" + AsPrinted(Out().string()) + "（" + kReadOnly + "）\n");
    EXPECT_EQ(ReadFile(Out() / "sys.ini"), old_);
}

}  // namespace
}  // namespace quorvel::test
