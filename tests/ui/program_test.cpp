// The real program, copied into a folder of its own and started from
// another one: "导出" writes "sys.ini" beside the program, nowhere else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "record/factory_defaults.h"
#include "record/record_layout.h"

namespace quorvel::test {
namespace {

// Builds the bytes an export of the untouched form is expected to write: the factory record with
// the four bytes below written into the layout's format-stamp field, then copied byte for byte
// into a QByteArray of the record's full size.
QByteArray FactoryExportBytes() {
    ConfigRecord record = FactoryRecord();
    const std::uint8_t stamp[] = {0x00, 0x00, 0x01, 0x05};
    record.Write(layout::kFormatStamp, stamp);
    return QByteArray(reinterpret_cast<const char*>(record.bytes().data()),
                      static_cast<qsizetype>(record.size()));
}

// The copy's folder has a non-ASCII name and the program is started from a sibling folder, so a
// program that resolved sys.ini against the working folder, or mangled the path, would write it in
// the wrong place or not at all.
TEST(ProgramTest, ExportsIntoTheProgramsOwnFolderWhateverTheWorkingFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir base(root.path());
    ASSERT_TRUE(base.mkdir(QStringLiteral("程序")) && base.mkdir(QStringLiteral("elsewhere")));
    const QString folder = base.filePath(QStringLiteral("程序"));
    const QString program = folder + QStringLiteral("/Quorvel");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_PROGRAM), program));

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The library named by QUORVEL_EXPORT_DRIVER is loaded into the program before anything else;
    // with it the run is expected to end by itself, print the export success message and leave
    // sys.ini behind.
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUORVEL_EXPORT_DRIVER));
    // A sanitizer build must not refuse the driver for being loaded first.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(base.filePath(QStringLiteral("elsewhere")));
    run.start(program, {});
    // Waits at most 60000 ms; a program that is still running then fails the test here instead of
    // hanging it.
    ASSERT_TRUE(run.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).trimmed(), QStringLiteral("文件导出成功"));

    QFile exported(folder + QStringLiteral("/sys.ini"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), FactoryExportBytes());
    // Nothing may be written into the working folder, and the program's folder must hold exactly
    // the copied program and sys.ini, listed by name.
    EXPECT_TRUE(QDir(base.filePath(QStringLiteral("elsewhere"))).isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("Quorvel"), QStringLiteral("sys.ini")}));
}

}  // namespace
}  // namespace quorvel::test
