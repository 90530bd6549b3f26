/*
 * Tests WriteFileAtomically, which takes a path and bytes and returns an empty QString on success
 * or the cause as text. The success cases write where there is no file or over an existing one,
 * then check that the file holds exactly the new bytes and that no other file is left beside it.
 * The failure cases first have QSaveFile try to open the same path and expect that to fail.
 * WriteFileAtomically must then return the same error string and leave the path as it was.
 */
#include "support/CaseNames.h"

#include "files/text/AtomicFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace fermisim {
namespace {

// A file that cannot be opened reads as a marker value that none of the expected byte strings
// equals, so the comparison fails visibly.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// --- A write that succeeds: the file holds the bytes and nothing else ----------------

struct WriteCase {
    const char* name;
    const char* before;  // the file's content before the write; nullptr: no file
    QByteArray bytes;
};

// Lets gtest show a row by its name instead of by its bytes.
void PrintTo(const WriteCase& row, std::ostream* out)
{
    *out << row.name;
}

class AtomicWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(AtomicWrite, LeavesExactlyTheBytes)
{
    const WriteCase& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("out.bin"));
    if (row.before) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is written as a C string, so it holds no zero bytes.
        old.write(row.before);
    }
    EXPECT_EQ(WriteFileAtomically(path, row.bytes), QString());
    EXPECT_EQ(ReadAll(path), row.bytes);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")})
        << "no temporary file is left beside it";
}

// The ZeroBytesInside row gives its length, 16, so the zero bytes stay inside the QByteArray
// instead of ending it; ShorterThanTheOldContent checks that no tail of the old content remains.
INSTANTIATE_TEST_SUITE_P(
    Rows, AtomicWrite,
    ::testing::Values(WriteCase{"NewFile", nullptr, QByteArray("T,n\r\n10,1e16\r\n")},
                      WriteCase{"ShorterThanTheOldContent", "0123456789", QByteArray("xy")},
                      WriteCase{"Empty", "old", QByteArray()},
                      WriteCase{"ZeroBytesInside", nullptr, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}),
    test::ByName{});

// --- A write that cannot happen: the file system's cause, the place as it was ---------

struct FailureCase {
    const char* name;
    const char* path;      // below the test's folder
    bool makeFolderThere;  // the path names an existing folder
};

void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.name;
}

class AtomicWriteFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AtomicWriteFailure, ReturnsTheCauseAndWritesNothing)
{
    const FailureCase& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QString::fromUtf8(row.path));
    if (row.makeFolderThere) {
        ASSERT_TRUE(QDir().mkpath(path));
    }
    // QSaveFile serves as the reference: the expected cause is whatever it reports for the same
    // path.
    QSaveFile probe(path);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));

    const QString cause = WriteFileAtomically(path, QByteArray("data"));
    EXPECT_FALSE(cause.isEmpty());
    EXPECT_EQ(cause, probe.errorString());
    // For a folder path the folder remains, and for the missing folder nothing appears at the
    // path.
    EXPECT_EQ(QFileInfo(path).isDir(), row.makeFolderThere);
    EXPECT_EQ(QFileInfo::exists(path), row.makeFolderThere);
}

INSTANTIATE_TEST_SUITE_P(Rows, AtomicWriteFailure,
                         ::testing::Values(FailureCase{"MissingFolder", "missing/out.csv", false},
                                           FailureCase{"PathIsAFolder", "taken", true}),
                         test::ByName{});

} // namespace
} // namespace fermisim
