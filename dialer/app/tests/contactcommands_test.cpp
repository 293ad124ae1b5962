// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real zelpdial program asked to import and export from the command line, as a script asks:
// no display, a copy of the program in its own directory, the phone list next to it.
#include <QProcess>

#include <string>

#include <gtest/gtest.h>

#include "dialer/app/contactcommands.h"
#include "dialer/app/tests/programcopy.h"

namespace zelp {
namespace {

// Runs a copy of the program as a child process and judges it by its exit code, its two output
// streams and the files it leaves behind. A test writes its input through copy_, calls Run, and
// reads the phone list or the export back from the same directory. The request test at the end
// needs no process: it passes argument lists straight to FindContactRequest.
class ContactCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(copy_.Valid());
    dir_ = copy_.Dir();
  }
  void Write(const QString& name, const QByteArray& bytes) {
    ASSERT_TRUE(copy_.Write(name, bytes));
  }
  QByteArray Read(const QString& name) { return copy_.Read(name); }
  // Runs the program without a display; its exit code, what it printed in out and err.
  int Run(const QStringList& arguments, QByteArray* out = nullptr, QByteArray* err = nullptr) {
    QProcess process;
    QProcessEnvironment environment = copy_.Environment();
    // Without these three variables the child finds neither the caller's display nor a Qt platform
    // chosen for the test run, so a success shows that the command needs no display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.start(copy_.Program(), arguments);
    // False after 20 seconds, and also when the program did not start.
    EXPECT_TRUE(process.waitForFinished(20000));
    if (out) *out = process.readAllStandardOutput();
    if (err) *err = process.readAllStandardError();
    return process.exitCode();
  }

  ProgramCopy copy_;
  QString dir_;
};

TEST_F(ContactCommandsTest, ImportWithYesAddsPrintsAndExportWritesWithoutADisplay) {
  Write("ZELPDIAL.CSV", "Ann,(555) 123-4567\r\n");
  Write("in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Smith\r\nTEL;TYPE=CELL:+1 555 123 4567\r\n"
                  "TEL;TYPE=HOME:555 0000\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob\r\n"
                  "TEL:777 1\r\nEND:VCARD\r\n");
  QByteArray out, err;
  // The mobile number agrees with Ann's (555) 123-4567, so it is the one counted as in the list
  // already; the home number and Bob's make the two added entries.
  ASSERT_EQ(Run({"--import", dir_ + "in.vcf", "--yes"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out.toStdString(),
            "Ann Smith (home)\t555 0000\nBob\t777 1\n"
            "Added 2 entries to the phone list; 1 numbers were in it already.\n");
  // "Ann Smith (home)" comes before "Ann" because the lines sort as stored text: the space after
  // "Ann" is less than the comma.
  EXPECT_EQ(Read("ZELPDIAL.CSV").toStdString(),
            "Ann Smith (home),555 0000\r\nAnn,(555) 123-4567\r\nBob,777 1\r\n");

  ASSERT_EQ(Run({"--export", dir_ + "out.csv"}, &out, &err), 0) << err.toStdString();
  // The export begins with a header row, which the phone list itself does not have.
  EXPECT_EQ(Read("out.csv").toStdString(),
            "Name,Phone\r\nAnn Smith (home),555 0000\r\nAnn,(555) 123-4567\r\nBob,777 1\r\n");
  ASSERT_EQ(Run({"--export", dir_ + "out.vcf"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(Read("out.vcf").count("BEGIN:VCARD"), 3);
}

TEST_F(ContactCommandsTest, EachFailureExitsNonZeroWithAMessageAndTheListUntouched) {
  Write("ZELPDIAL.CSV", "Ann,1\r\n");
  // A header without a column of phone numbers, which the second case below is refused for.
  Write("bad.csv", "Name,Email\r\nX,x@example.org\r\n");
  struct Case {
    QStringList arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--import", "/nonexistent/x.vcf", "--yes"}, "cannot be imported: No such file"},
      {{"--import", "BAD", "--yes"}, "cannot be imported: its first line names no column"},
      {{"--import"}, "--import needs the file"},
      {{"--export", "/nonexistent/dir/out.vcf"}, "cannot be exported to /nonexistent/dir/out.vcf"},
  };
  for (const Case& c : cases) {
    QStringList arguments = c.arguments;
    // BAD in the table becomes the path of bad.csv. The replacement works on substrings, so no
    // other argument may contain BAD.
    arguments.replaceInStrings("BAD", dir_ + "bad.csv");
    QByteArray err;
    EXPECT_NE(Run(arguments, nullptr, &err), 0) << arguments.join(' ').toStdString();
    EXPECT_NE(err.indexOf(c.message), -1) << err.toStdString();
    EXPECT_EQ(Read("ZELPDIAL.CSV"), "Ann,1\r\n");
  }
}

// What the import cannot take is said in words, and the list stays as it was; a number of
// megabytes is left out, never taken into an entry the list cannot hold.
TEST_F(ContactCommandsTest, BadInputIsSaidClearlyAndTheListStaysAsItWas) {
  std::string junk;
  for (int i = 0; i < 1 << 20; ++i) junk += static_cast<char>((i * 7919) % 251);
  std::string numbers;
  // Numbers 0 to 200 joined by " ::: ", the separator for several numbers in one field. The 1,000
  // rows below then hold 201,000 numbers, over the limit of 200,000.
  for (int i = 0; i < 201; ++i) numbers += (i ? " ::: " : "") + std::to_string(i);
  std::string tooMany = "Name,Phone 1 - Value\r\n";
  for (int i = 0; i < 1000; ++i) tooMany += "C," + numbers + "\r\n";
  struct Case {
    const char* file;
    std::string bytes;
    int exitCode;
    const char* said;
    const char* list;
  };
  // The overlong number costs its own entry and not the import: Bob is still added and the exit
  // code is 0.
  const Case cases[] = {
      {"junk.bin", junk, 1, "junk.bin cannot be imported: ", "Ann,1\r\n"},
      {"toomany.csv", tooMany, 1,
       "toomany.csv cannot be imported: it holds more than 200,000 phone numbers", "Ann,1\r\n"},
      {"long.csv", "Name,Phone\r\nLong," + std::string(10 << 20, '5') + "\r\nBob,555 1\r\n", 0,
       "1 numbers longer than 255 characters were left out.", "Ann,1\r\nBob,555 1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write("ZELPDIAL.CSV", "Ann,1\r\n");
    Write(c.file, QByteArray::fromStdString(c.bytes));
    QByteArray out, err;
    EXPECT_EQ(Run({"--import", dir_ + c.file, "--yes"}, &out, &err), c.exitCode)
        << err.toStdString();
    // Refusals and notes may come on either stream, so both are searched.
    EXPECT_NE((out + err).indexOf(c.said), -1) << out.toStdString() << err.toStdString();
    EXPECT_EQ(Read("ZELPDIAL.CSV").toStdString(), c.list);
  }
}

// The parser's warnings (one per invalid escape) reach no one; the import says once how many
// values it read as they are written.
TEST_F(ContactCommandsTest, AMalformedCardIsSaidInOneLineWithoutTheParsersWarnings) {
  // Three values hold an invalid escape: \q in FN, \x in N and \z in TEL. N counts too, although
  // the name is taken from FN.
  Write("bad.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\\q Smith\r\nN:a\\x;b\r\n"
                   "TEL;TYPE=CELL:555\\z 1\r\nEND:VCARD\r\n");
  QByteArray out, err;
  ASSERT_EQ(Run({"--import", dir_ + "bad.vcf", "--yes"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out.toStdString(),
            "Ann\\q Smith\t555\\z 1\n"
            "Added 1 entries to the phone list; 0 numbers were in it already.\n");
  // Compared whole, so a single parser warning on this stream would fail the test.
  EXPECT_EQ(err.toStdString(), "zelpdial: " + (dir_ + "bad.vcf").toStdString() +
                                   ": 3 values break the vCard rules (an invalid escape, say) and "
                                   "were read as they are written.\n");
}

TEST(ContactRequestTest, ArgumentsMakeTheRequest) {
  using Action = ContactRequest::Action;
  struct Case {
    std::vector<std::string> arguments;
    std::optional<Action> action;
    std::string file;
  };
  // --yes turns an import from preview into adding everything, whether it stands before or after
  // --import, and changes nothing for an export. A tel: argument is no contact request.
  const Case cases[] = {
      {{"--import", "a.vcf"}, Action::kImportPreview, "a.vcf"},
      {{"--import", "a.vcf", "--yes"}, Action::kImportAll, "a.vcf"},
      {{"--yes", "--import", "a.csv"}, Action::kImportAll, "a.csv"},
      {{"--export", "b.csv"}, Action::kExport, "b.csv"},
      {{"--export", "b.csv", "--yes"}, Action::kExport, "b.csv"},
      {{"tel:123"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<ContactRequest> request = FindContactRequest(c.arguments);
    // Once this holds, a request that is present has an expected action too, so c.action can be
    // dereferenced below.
    ASSERT_EQ(request.has_value(), c.action.has_value());
    if (!request) continue;
    EXPECT_EQ(request->action, *c.action);
    EXPECT_EQ(request->file, c.file);
  }
}

}  // namespace
}  // namespace zelp
