// What the command line asks for, and which folder 导出 writes into.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "ui/export_folder.h"
#include "ui/start_arguments.h"

namespace quorvel::test {
namespace {

using Action = StartArguments::Action;

// The root of the file system as Qt spells it here: "/" on Linux; on
// Windows the root of the current drive, such as "C:/". Absolute paths in
// these tests start with it, so that they mean the same on both.
QString Root() { return QFileInfo(QStringLiteral("/")).absoluteFilePath(); }

TEST(StartArgumentsTest, ReadsEachWayOfStarting) {
    struct Case {
        QStringList arguments;  // after the program's name
        Action action;
        bool hasFile;
        QString file;
        QString exportDirectory;
    };
    const QString here = QDir::currentPath();
    const QString root = Root();
    // The folder as the platform's own shell spells it (C:\a\b\ on Windows).
    const QString native = QDir::toNativeSeparators(root + "a/b/");
    const Case cases[] = {
        {{}, Action::OpenWindow, false, {}, {}},
        {{"rec.ini"}, Action::OpenWindow, true, "rec.ini", {}},
        {{""}, Action::OpenWindow, true, "", {}},  // imported as 导入 imports an empty path
        {{"--export-dir", "/a/b/"}, Action::OpenWindow, false, {}, root + "a/b"},
        {{"--export-dir", native}, Action::OpenWindow, false, {}, root + "a/b"},
        {{"--export-dir=" + QDir::toNativeSeparators("out/sub")}, Action::OpenWindow, false, {}, here + "/out/sub"},
        {{"--export-dir=out", "rec.ini"}, Action::OpenWindow, true, "rec.ini", here + "/out"},
        {{"--", "-rec.ini"}, Action::OpenWindow, true, "-rec.ini", {}},
        {{"--version"}, Action::ShowVersion, false, {}, {}},
        {{"-v", "a", "b"}, Action::ShowVersion, false, {}, {}},
        {{"--help", "--version"}, Action::ShowHelp, false, {}, {}},
        {{"--bogus", "-h"}, Action::ShowHelp, false, {}, {}},
        {{"a", "b"}, Action::Refuse, false, {}, {}},
        {{"--export-dir"}, Action::Refuse, false, {}, {}},
        {{"--export-dir", ""}, Action::Refuse, false, {}, {}},
        {{"--bogus"}, Action::Refuse, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const StartArguments start = ParseStartArguments(QStringList{QStringLiteral("Quorvel")} + c.arguments);
        EXPECT_EQ(start.action, c.action);
        EXPECT_EQ(start.hasFile, c.hasFile);
        EXPECT_EQ(start.file, c.file);
        EXPECT_EQ(start.exportDirectory, c.exportDirectory);
        EXPECT_EQ(start.problem.isEmpty(), c.action != Action::Refuse) << start.problem.toStdString();
    }
}

TEST(ExportFolderTest, PortableCopiesWriteBesideThemselvesOthersIntoTheDocumentsFolder) {
    struct Case {
        bool installed;
        bool writable;
        QString documents;
        QString expected;
        bool created;
    };
    const QString program = Root() + "opt/q";
    const QString documents = Root() + "home/u/Documents";
    const QString chineseDocuments = Root() + "home/u/文档";
    const Case cases[] = {
        {false, true, documents, program, false},
        {false, false, documents, documents + "/Quorvel", true},
        {true, true, chineseDocuments, chineseDocuments + "/Quorvel", true},
        {true, false, documents, documents + "/Quorvel", true},
        // No documents folder at all: beside the program, where the export
        // fails as it would without the fallback.
        {true, false, "", program, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.installed << c.writable << c.documents.toStdString());
        const ExportFolder folder = ChooseExportFolder({.programDirectory = program,
                                                        .installedCopy = c.installed,
                                                        .programDirectoryWritable = c.writable,
                                                        .documentsDirectory = c.documents});
        EXPECT_EQ(folder.path, c.expected);
        EXPECT_EQ(folder.createWhenMissing, c.created);
    }
}

TEST(ExportFolderTest, TheBuiltProgramIsAPortableCopyInAWritableFolder) {
    const ExportFolderFacts facts = CurrentExportFolderFacts();
    EXPECT_FALSE(facts.installedCopy);
    EXPECT_TRUE(facts.programDirectoryWritable);
    EXPECT_EQ(DefaultExportFolder().path, facts.programDirectory);
}

}  // namespace
}  // namespace quorvel::test
