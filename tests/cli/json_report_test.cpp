/*
 * Tests the JSON pieces of the batch report: JsonString quotes and escapes text and turns bytes
 * that are not valid UTF-8 into U+FFFD, JsonLine builds one newline-ended object per EntryOutcome
 * with fixed field order, and JsonLinesReport writes those lines to a FILE stream and keeps an
 * error code. The string and line results are compared byte for byte and also parsed back with
 * Qt's JSON reader, so each must be valid JSON as well as exact. Names that are not UTF-8 must
 * keep their raw bytes in base64 fields beside the replaced text.
 */
#include "cli/json_report.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace lumivo::cli {
namespace {

// Each invalid byte becomes its own replacement character EF BF BD, so the overlong two-byte "/"
// gives two and the four-byte value beyond U+10FFFF gives four, while valid sequences up to
// U+10FFFF pass through unchanged.
TEST(JsonString, EscapesWhatJsonDemandsAndReplacesBrokenUtf8) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"/home/ich/a b.jpg", R"("/home/ich/a b.jpg")"},
      {"Zitat \" und \\", R"("Zitat \" und \\")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f/", "\"\x7f/\""},  // DEL and the slash may stand as they are
      {"Grüße 😀 a\xCC\x88", "\"Grüße 😀 a\xCC\x88\""},
      {"\xEF\xBF\xBF \xF4\x8F\xBF\xBF", "\"\xEF\xBF\xBF \xF4\x8F\xBF\xBF\""},  // the highest code points stay
      {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},                                  // a byte that never starts UTF-8
      {"a\xC3", "\"a\xEF\xBF\xBD\""},                                         // cut short at the end
      {"\xC3(", "\"\xEF\xBF\xBD(\""},                                          // cut short before ASCII
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                            // overlong "/"
      {"\xE0\x80\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},            // overlong in three bytes
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},            // a surrogate
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json) << testing::PrintToString(c.text);
    // Every answer is valid JSON that reads back as the text where the text was valid.
    const QByteArray wrapped = QByteArray::fromStdString("{\"v\":" + JsonString(c.text) + "}");
    // Wrapping the string in an object lets Qt parse it; a parse error stops the case, since later
    // checks would read an empty document.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << testing::PrintToString(c.text);
    // Only inputs with no replacement must read back unchanged: replaced bytes are gone for good,
    // so their round trip cannot equal the input.
    if (c.json.find("\xEF\xBF\xBD") == std::string::npos) {
      EXPECT_EQ(document.object()["v"].toString().toStdString(), c.text);
    }
  }
}

TEST(JsonLine, WrittenAndFailedEntriesHaveTheirFields) {
  EntryOutcome written;
  written.source = "/a/b.png";
  written.output = "/z/b.jpg";
  written.ok = true;
  written.width = 800;
  written.height = 600;
  written.bytes = 123456;
  written.milliseconds = 12.3456;
  EXPECT_EQ(JsonLine(written),
            R"({"source":"/a/b.png","output":"/z/b.jpg","ok":true,"reason":null,"kind":null,"width":800,"height":600,)"
            R"("bytes":123456,"milliseconds":12.346})"
            "\n");
  EntryOutcome failed;
  failed.source = "/a/c.png";
  failed.output = "/z/";
  failed.reason = "Die Datei \"/a/c.png\" ist leer.";
  failed.kind = ErrorKind::Broken;
  failed.milliseconds = 0.5;
  EXPECT_EQ(JsonLine(failed),
            R"({"source":"/a/c.png","output":"/z/","ok":false,"reason":"Die Datei \"/a/c.png\" ist leer.",)"
            R"("kind":"broken","width":null,"height":null,"bytes":null,"milliseconds":0.500})"
            "\n");
}

TEST(JsonLine, EveryKindHasItsWord) {
  const std::pair<ErrorKind, std::string> kinds[] = {{ErrorKind::Broken, "broken"},
                                                     {ErrorKind::TooLarge, "too-large"},
                                                     {ErrorKind::Io, "io"},
                                                     {ErrorKind::Unsupported, "unsupported"}};
  for (const auto& [kind, word] : kinds) {
    EntryOutcome failed;
    failed.kind = kind;
    // The search includes the comma and quotes around the value, so the word must be the kind
    // field's value and not text elsewhere in the line.
    EXPECT_NE(JsonLine(failed).find(",\"kind\":\"" + word + "\","), std::string::npos) << word;
  }
}

TEST(JsonLine, NamesThatAreNoUtf8KeepTheirBytesInBase64) {
  // Two names that differ only in an invalid byte read the same as text.
  const std::string first = "/a/bild\xFF.png", second = "/a/bild\xFE.png";
  EntryOutcome a, b;
  a.source = first;
  a.output = "/z/bild\xFF.jpg";
  a.ok = true;
  b.source = second;
  b.output = "/z/";
  const auto parse = [](const std::string& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    return document.object();
  };
  const QJsonObject ja = parse(JsonLine(a)), jb = parse(JsonLine(b));
  EXPECT_EQ(ja["source"], jb["source"]);
  const auto bytes = [](const QJsonObject& object, const char* field) {
    // With AbortOnBase64DecodingErrors a malformed field decodes to an empty array, so the
    // comparison fails instead of passing on partly decoded bytes.
    return QByteArray::fromBase64(object[field].toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors)
        .toStdString();
  };
  EXPECT_EQ(bytes(ja, "source_bytes"), first);
  EXPECT_EQ(bytes(jb, "source_bytes"), second);
  EXPECT_EQ(bytes(ja, "output_bytes"), "/z/bild\xFF.jpg");
  EXPECT_FALSE(jb.contains("output_bytes")) << "a valid name has no bytes field";
  // Lengths 1, 2 and 3 modulo 3 pad as base64 does.
  for (const std::string& name : {std::string("\xFF"), std::string("a\xFF"), std::string("ab\xFF")}) {
    EntryOutcome c;
    c.source = name;
    EXPECT_EQ(bytes(parse(JsonLine(c)), "source_bytes"), name);
    // The line must hold the standard base64 text with its padding, not only something that
    // decodes to the same bytes.
    EXPECT_NE(JsonLine(c).find(QByteArray::fromStdString(name).toBase64().toStdString()), std::string::npos);
  }
  EntryOutcome plain;
  plain.source = "/a/Grüße.png";
  EXPECT_EQ(JsonLine(plain).find("_bytes"), std::string::npos);
}

// Every write to /dev/full fails with ENOSPC; the second Write checks that the stored error stays
// ENOSPC after a further failure.
TEST(JsonLinesReport, KeepsTheFirstWriteError) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  JsonLinesReport report(full);
  EntryOutcome outcome;
  report.Write(outcome);
  report.Write(outcome);
  EXPECT_EQ(report.error(), ENOSPC);
  std::fclose(full);
}

}  // namespace
}  // namespace lumivo::cli
