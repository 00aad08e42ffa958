// The program as people start it: its arguments, a machine without a display,
// the folder 导出 writes into for each kind of copy, and the portable archive.
// The window is used through the driver loaded into the real executable
// (window_driver.cpp), so every case runs the program exactly as shipped.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/expected_records.h"
#include "fileio/file_helpers.h"
#include "fileio/record_file.h"
#include "form/control_id.h"
#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace quorvel::test {
namespace {

const QString kProgram = QStringLiteral(QUORVEL_PROGRAM);
const QString kDriver = QStringLiteral(QUORVEL_DRIVER);
const QString kBinaryDir = QStringLiteral(QUORVEL_BINARY_DIR);

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// A program started with a home of its own (so the real documents folder is
// never touched) and, unless `display` is false, the offscreen platform with
// the driver taking `steps`.
struct Start {
    QString program = kProgram;
    QStringList arguments{};
    fs::path home{};
    bool display = true;
    QString steps{};
    QString workingDirectory{};
    // Runs the program through this command (such as setpriv) when not empty.
    QStringList runAs{};
    QString driver = kDriver;
    // Set last, over everything above.
    std::vector<std::pair<QString, QString>> environment{};
};

QProcessEnvironment EnvironmentFor(const Start& start) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_PRELOAD", "XDG_CONFIG_HOME",
                             "XDG_RUNTIME_DIR"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("HOME"), Q(start.home));
    if (start.display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_PRELOAD"), start.driver);
        env.insert(QStringLiteral("QUORVEL_DRIVE"), start.steps);
        // In the sanitizer build the driver comes before the runtime.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":verify_asan_link_order=0"));
    }
    for (const auto& [name, value] : start.environment) env.insert(name, value);
    return env;
}

Outcome RunProgram(const Start& start) {
    QProcess process;
    process.setProcessEnvironment(EnvironmentFor(start));
    if (!start.workingDirectory.isEmpty()) process.setWorkingDirectory(start.workingDirectory);
    if (start.runAs.isEmpty()) {
        process.start(start.program, start.arguments);
    } else {
        process.start(start.runAs.front(), start.runAs.mid(1) + QStringList{start.program} + start.arguments);
    }
    Outcome outcome;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end: " << start.program.toStdString();
        return outcome;
    }
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// Runs a helper command (cmake, cpack, tar) and fails the test if it fails.
void Must(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(300000);
    ASSERT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(' ').toStdString() << "\n"
        << process.readAll().toStdString();
}

std::string Name(ControlId id) { return "c" + std::to_string(static_cast<int>(id)); }

// The value the driver saw in a control.
std::string Shown(const Outcome& outcome, ControlId id) {
    const QString prefix = QString::fromStdString(Name(id) + "=");
    for (const QString& line : outcome.out.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix)) return line.mid(prefix.size()).toStdString();
    }
    return "<not shown>";
}

bool Exported(const Outcome& outcome) {
    return outcome.out.contains(QStringLiteral("message: ") + QString::fromUtf8(kExportSucceededMessage));
}

// The factory record with another access point name, as a file.
fs::path WriteRecordWithApn(const fs::path& path, const std::string& apn) {
    const ConfigRecord record = FactoryRecordWithApn(apn);
    WriteFile(path, Bytes(record.bytes().begin(), record.bytes().end()));
    return path;
}

void CopyProgram(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(kProgram.toStdString(), folder / "Quorvel");
}

// ------------------------------------------------------------ no display

TEST(ProgramWithoutDisplay, AnswersHelpAndVersionAndRefusesToOpenTheWindow) {
    TempDir home;
    struct Case {
        QStringList arguments;
        int status;
        std::vector<const char*> outHas;
        const char* errHas;
    };
    const Case cases[] = {
        {{"--version"}, 0, {"Quorvel " QUORVEL_VERSION "\n"}, ""},
        {{"-v"}, 0, {"Quorvel " QUORVEL_VERSION "\n"}, ""},
        {{"--help"}, 0, {"--help", "--version", "--export-dir <folder>", "[FILE]", "documents folder"}, ""},
        {{"-h", "rec.ini"}, 0, {"--export-dir <folder>"}, ""},
        {{}, 1, {}, "no display"},
        {{"rec.ini"}, 1, {}, "no display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = RunProgram({.arguments = c.arguments, .home = home.path(), .display = false});
        EXPECT_EQ(outcome.status, c.status);
        for (const char* text : c.outHas) EXPECT_TRUE(outcome.out.contains(QString::fromUtf8(text))) << outcome.out.toStdString();
        if (c.status == 0) {
            EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
            if (c.arguments.front().startsWith(QLatin1String("-v"))) {
                EXPECT_EQ(outcome.out, QStringLiteral("Quorvel " QUORVEL_VERSION "\n"));
            }
        } else {
            EXPECT_TRUE(outcome.out.isEmpty());
            EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.errHas))) << outcome.err.toStdString();
            EXPECT_EQ(outcome.err.count(QLatin1Char('\n')), 1) << "one line: " << outcome.err.toStdString();
        }
    }
}

// A display that is named but gone, or a platform Qt does not have: a plain
// message and status 1, not Qt's abort.
TEST(ProgramWithoutDisplay, EndsPlainlyWhenTheDisplayCannotBeUsed) {
    TempDir home;
    const std::vector<std::pair<QString, QString>> cases[] = {
        {{"DISPLAY", ":987"}},
        {{"QT_QPA_PLATFORM", "no-such-platform"}},
    };
    for (const auto& environment : cases) {
        SCOPED_TRACE(environment.front().second.toStdString());
        const Outcome outcome =
            RunProgram({.home = home.path(), .display = false, .environment = environment});
        EXPECT_EQ(outcome.status, 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(QStringLiteral("Quorvel: no window can be shown"))) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.isEmpty());
    }
}

TEST(ProgramArguments, RefusesWhatItCannotUseWithoutOpeningTheWindow) {
    TempDir home;
    const QStringList cases[] = {
        {"a.ini", "b.ini"},
        {"--export-dir"},
        {"--export-dir", ""},
        {"--no-such-option"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = RunProgram({.arguments = arguments, .home = home.path(), .steps = "values"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.err.contains(QStringLiteral("--help"))) << outcome.err.toStdString();
        EXPECT_FALSE(outcome.out.contains(QStringLiteral("c1001="))) << "the window opened";
    }
}

// ------------------------------------------------------------ FILE

TEST(ProgramStart, ImportsTheFileItIsGivenAfterTheFactoryValues) {
    TempDir folder;
    const fs::path record = WriteRecordWithApn(folder / "rec.ini", "cmnet");
    WriteFile(folder / "short.ini", Bytes(825, 0));
    Bytes otherModel(826, 0);
    otherModel[1] = 2;
    WriteFile(folder / "other.ini", otherModel);
    struct Case {
        QString file;
        const char* message;  // nullptr: imported without a word
        const char* apn;
    };
    const Case cases[] = {
        {Q(record), nullptr, "cmnet"},
        {QStringLiteral("rec.ini"), nullptr, "cmnet"},  // relative to where it starts
        {QStringLiteral("missing.ini"), "打开文件失败", "ctnet"},
        {Q(folder / "short.ini"), "文件长度不符合", "ctnet"},
        {Q(folder / "other.ini"), "非法文件", "ctnet"},
        {QString(), "无效路径", "ctnet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome outcome = RunProgram({.arguments = {c.file}, .home = folder.path(), .steps = "values",
                                     .workingDirectory = Q(folder.path())});
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        EXPECT_EQ(Shown(outcome, ControlId::ApnName), c.apn) << outcome.out.toStdString();
        EXPECT_EQ(Shown(outcome, ControlId::Model), "QT731x");
        // The menu entry the desktop matches the window with.
        EXPECT_TRUE(outcome.out.contains(QStringLiteral("\ndesktop=" QUORVEL_APP_ID "\n")));
        const qsizetype message = outcome.out.indexOf(QStringLiteral("message: "));
        if (c.message == nullptr) {
            EXPECT_EQ(message, -1) << outcome.out.toStdString();
        } else {
            // The message first, then the form still holds the factory values.
            EXPECT_TRUE(outcome.out.startsWith(QStringLiteral("message: ") + QString::fromUtf8(c.message) + '\n'))
                << outcome.out.toStdString();
        }
    }
}

// ------------------------------------------------------------ export folder

TEST(ProgramExport, WritesIntoTheFolderTheCommandLineNames) {
    TempDir folder;
    for (const char* name : {"given", "名字"}) fs::create_directories(folder / name);
    WriteFile(folder / "file", Bytes(3, 1));
    struct Case {
        QString option;
        fs::path written;  // empty: the export fails and nothing is made
    };
    const Case cases[] = {
        {Q(folder / "given"), folder / "given" / "sys.ini"},
        {QStringLiteral("名字"), folder / "名字" / "sys.ini"},  // relative to where it starts
        {Q(folder / "missing"), {}},                         // not made for the user
        {Q(folder / "file"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.toStdString());
        const Outcome outcome = RunProgram({.arguments = {"--export-dir", c.option}, .home = folder / "home",
                                            .steps = "export", .workingDirectory = Q(folder.path())});
        EXPECT_EQ(outcome.status, 0);
        if (c.written.empty()) {
            EXPECT_EQ(outcome.out, QStringLiteral("message: ") + QString::fromUtf8(kExportFailedMessage) + '\n');
        } else {
            EXPECT_TRUE(Exported(outcome)) << outcome.out.toStdString();
            EXPECT_EQ(ReadFile(c.written).size(), 826u);
        }
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_FALSE(fs::exists(folder / "home" / "Documents"));
}

// What the factory form exports: the factory record with the format stamp
// every export writes.
Bytes FactoryExportBytes() {
    const ConfigRecord record = FactoryExportRecord();
    return Bytes(record.bytes().begin(), record.bytes().end());
}

// Files and folders directly in `folder`, by name.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProgramExport, APortableCopyWritesBesideItselfWhateverTheWorkingFolder) {
    TempDir folder;
    const fs::path program = folder / "程序";
    CopyProgram(program);
    fs::create_directories(folder / "elsewhere");
    const Outcome outcome = RunProgram({.program = Q(program / "Quorvel"), .home = folder / "home",
                                        .steps = "export", .workingDirectory = Q(folder / "elsewhere")});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, QStringLiteral("message: ") + QString::fromUtf8(kExportSucceededMessage) + '\n');
    EXPECT_EQ(ReadFile(program / "sys.ini"), FactoryExportBytes());
    EXPECT_EQ(Entries(program), (std::vector<std::string>{"Quorvel", "sys.ini"}));
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    EXPECT_FALSE(fs::exists(folder / "home" / "Documents"));
}

// 导出到... remembers its folder in the user's settings: later runs export
// there and --help names it, until --export-dir names another for its run.
TEST(ProgramExport, AFolderChosenEarlierServesLaterRunsUnlessTheCommandLineNamesAnother) {
    TempDir folder;
    const fs::path program = folder / "program";
    CopyProgram(program);
    const fs::path chosen = folder / "chosen";
    const fs::path given = folder / "given";
    fs::create_directories(chosen);
    fs::create_directories(given);
    {
        QSettings settings(Q(folder / "home" / ".config" / "Quorvel" / "Quorvel.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("exportFolder"), Q(chosen));
    }
    const Start start{.program = Q(program / "Quorvel"), .home = folder / "home", .steps = "export"};

    EXPECT_TRUE(Exported(RunProgram(start)));
    EXPECT_EQ(ReadFile(chosen / "sys.ini"), FactoryExportBytes());
    fs::remove(chosen / "sys.ini");

    Start help = start;
    help.arguments = {"--help"};
    help.display = false;
    EXPECT_TRUE(RunProgram(help).out.contains(Q(chosen)));

    Start oneRun = start;
    oneRun.arguments = {"--export-dir", Q(given)};
    EXPECT_TRUE(Exported(RunProgram(oneRun)));
    EXPECT_EQ(ReadFile(given / "sys.ini"), FactoryExportBytes());
    EXPECT_FALSE(fs::exists(chosen / "sys.ini"));
    EXPECT_EQ(Entries(program), std::vector<std::string>{"Quorvel"});
}

// A shell's `ulimit -f 0` would have the system kill the program for its
// first byte written; the export must fail instead, keep the old file and
// leave the window open (the driver then closes it normally).
TEST(ProgramExport, AFileSizeLimitFailsTheExportAndKeepsTheWindowAndTheOldFile) {
    TempDir folder;
    const fs::path out = folder / "out";
    fs::create_directories(out);
    const Bytes old(100, 0x5A);
    WriteFile(out / "sys.ini", old);
    const Outcome outcome =
        RunProgram({.arguments = {"--export-dir", Q(out)}, .home = folder / "home", .steps = "export",
                    .runAs = {"sh", "-c", "ulimit -f 0 && exec \"$0\" \"$@\""}});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, QStringLiteral("message: ") + QString::fromUtf8(kExportFailedMessage) + '\n');
    EXPECT_EQ(ReadFile(out / "sys.ini"), old);
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"sys.ini"}));
}

// The real window under strace, the flush of the export folder made to fail
// (only that one: -P limits the fault to the folder): the file is in place,
// so the message box says 文件导出成功, and the status line adds that its
// durability is not confirmed. A read-only sys.ini is kept and the status
// line says why.
struct StatusCase {
    const char* name;
    QStringList runAs;
    int oldMode;
    bool replaced;
    const char* note;
};

class ProgramExportStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ProgramExportStatus, TheStatusLineAddsWhatTheMessageCannotSay) {
    const StatusCase& c = GetParam();
    if (!c.runAs.isEmpty() && !fs::exists(c.runAs.front().toStdString())) GTEST_SKIP() << "no strace here";
#ifdef __SANITIZE_ADDRESS__
    // The window built with AddressSanitizer, started through strace, does not
    // come up (its runtime and the test's preloaded driver refuse the tracer).
    if (!c.runAs.isEmpty()) GTEST_SKIP() << "a sanitizer build's window cannot run under strace";
#endif
    TempDir folder;
    const fs::path out = folder / "out";
    fs::create_directories(out);
    const Bytes old(100, 0x5A);
    WriteFile(out / "sys.ini", old);
    fs::permissions(out / "sys.ini", static_cast<fs::perms>(c.oldMode));
    QStringList runAs = c.runAs;
    runAs.replaceInStrings(QStringLiteral("OUT"), Q(out));
    const Outcome outcome = RunProgram({.arguments = {"--export-dir", Q(out)}, .home = folder / "home",
                                        .steps = "export,status", .runAs = runAs});
    fs::permissions(out / "sys.ini", fs::perms::owner_read | fs::perms::owner_write);
    const QString path = Q(out / "sys.ini");
    const QString message = QString::fromUtf8(c.replaced ? kExportSucceededMessage : kExportFailedMessage);
    const QString line = c.replaced ? QStringLiteral("已导出：") + path : message + QStringLiteral("：") + path;
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, QStringLiteral("message: ") + message + QStringLiteral("\nstatus: ") + line +
                               QStringLiteral("（") + QString::fromUtf8(c.note) + QStringLiteral("）\n"));
    if (c.replaced) {
        EXPECT_EQ(ReadFile(out / "sys.ini"), FactoryExportBytes());
    } else {
        EXPECT_EQ(ReadFile(out / "sys.ini"), old);
    }
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"sys.ini"}));
}

INSTANTIATE_TEST_SUITE_P(
    Notes, ProgramExportStatus,
    ::testing::Values(StatusCase{"FolderFlushFails",
                                 {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0", "-P", "OUT", "-e", "trace=fsync",
                                  "-e", "inject=fsync:error=EIO", "--"},
                                 0644, true, "文件已就位，但无法确认已存入磁盘"},
                      StatusCase{"ReadOnlySysIni", {}, 0444, false, "sys.ini 为只读文件，未被覆盖"}),
    [](const auto& info) { return std::string(info.param.name); });

// `cmake --install` puts the program into bin/ beside share/: it belongs to
// whoever installed it, so it writes into the user's documents folder (the
// one the user's XDG folders name, or ~/Documents), never beside itself.
TEST(ProgramExport, AnInstalledCopyWritesIntoTheDocumentsFolder) {
    TempDir folder;
    const fs::path prefix = folder / "prefix";
    Must(QStringLiteral(QUORVEL_CMAKE), {"--install", kBinaryDir, "--prefix", Q(prefix)});
    const fs::path installed = prefix / "bin" / "Quorvel";
    const std::string id = QUORVEL_APP_ID;
    for (const fs::path& file : {fs::path("bin/Quorvel"), fs::path("share/applications") / (id + ".desktop"),
                                 fs::path("share/icons/hicolor/48x48/apps") / (id + ".png"),
                                 fs::path("share/icons/hicolor/256x256/apps") / (id + ".png"),
                                 fs::path("share/metainfo") / (id + ".metainfo.xml"),
                                 fs::path("share/man/man1/Quorvel.1.gz"), fs::path("share/doc/quorvel/README.md"),
                                 fs::path("share/doc/quorvel/LICENSE")}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // What only the Debian package or the portable folder carries stays out.
    EXPECT_FALSE(fs::exists(prefix / "share/doc/quorvel/copyright"));
    EXPECT_FALSE(fs::exists(prefix / "Quorvel"));

    struct Case {
        const char* userDirs;  // content of ~/.config/user-dirs.dirs, or nullptr
        fs::path documents;
    };
    const Case cases[] = {
        {nullptr, "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n", "文档"},
    };
    int round = 0;
    for (const Case& c : cases) {
        const fs::path home = folder / ("home" + std::to_string(++round));
        fs::create_directories(home / ".config");
        if (c.userDirs) std::ofstream(home / ".config" / "user-dirs.dirs") << c.userDirs;
        const Outcome outcome = RunProgram({.program = Q(installed), .home = home, .steps = "export"});
        EXPECT_TRUE(Exported(outcome)) << outcome.out.toStdString() << outcome.err.toStdString();
        EXPECT_EQ(ReadFile(home / c.documents / "Quorvel" / "sys.ini").size(), 826u);
        EXPECT_FALSE(fs::exists(prefix / "bin" / "sys.ini"));
    }
}

// A folder the user may not write: as root every folder can be written, so
// the program then runs as the unprivileged user "nobody".
TEST(ProgramExport, AnUnwritableProgramFolderWritesIntoTheDocumentsFolder) {
    TempDir folder;
    const fs::path program = folder / "readonly";
    const fs::path home = folder / "home";
    CopyProgram(program);
    fs::create_directories(home);
    Start start{.program = Q(program / "Quorvel"), .home = home, .steps = "export"};
    if (geteuid() == 0) {
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
            GTEST_SKIP() << "running as root without setpriv, so no folder is unwritable";
        }
        start.runAs = {QStringLiteral("setpriv"), "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        // nobody needs to reach the driver and write the home.
        fs::copy_file(kDriver.toStdString(), folder / "driver.so");
        start.driver = Q(folder / "driver.so");
        fs::permissions(folder / "driver.so", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
    }
    fs::permissions(program, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Outcome outcome = RunProgram(start);
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(Exported(outcome)) << outcome.out.toStdString() << outcome.err.toStdString();
    EXPECT_EQ(ReadFile(home / "Documents" / "Quorvel" / "sys.ini").size(), 826u);
    EXPECT_FALSE(fs::exists(program / "sys.ini"));
}

// ------------------------------------------------------------ portable archive

TEST(PortableArchive, UnpackedAnywhereRunsInPlaceAndWritesBesideItself) {
    TempDir folder;
    Must(QStringLiteral(QUORVEL_CPACK),
         {"--config", kBinaryDir + "/CPackConfig.cmake", "-G", "TGZ", "-B", Q(folder / "packages")});
    const fs::path archive = folder / "packages" / QUORVEL_ARCHIVE_NAME ".tar.gz";
    ASSERT_TRUE(fs::exists(archive));
    fs::create_directories(folder / "unpacked");
    Must(QStringLiteral("tar"), {"-xzf", Q(archive), "-C", Q(folder / "unpacked")});
    const fs::path portable = folder / "unpacked" / QUORVEL_ARCHIVE_NAME;
    for (const char* name : {"Quorvel", "quorvel", "README.md", "LICENSE"}) EXPECT_TRUE(fs::exists(portable / name)) << name;

    const Outcome outcome = RunProgram({.program = Q(portable / "Quorvel"), .home = folder / "home", .steps = "export"});
    EXPECT_TRUE(Exported(outcome)) << outcome.out.toStdString() << outcome.err.toStdString();
    EXPECT_EQ(ReadFile(portable / "sys.ini").size(), 826u);
    EXPECT_FALSE(fs::exists(folder / "home" / "Documents"));
}

}  // namespace
}  // namespace quorvel::test
