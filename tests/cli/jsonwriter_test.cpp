// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/jsonwriter.h"

#include <gtest/gtest.h>

#include "base/latin1.h"

namespace tallowby::cli {
namespace {

// Compares the text JsonWriter produces, and the UTF-8 that Latin1ToUtf8 produces, with exact
// expected strings. Quoting and the conversion are checked through tables of input and output,
// while the commas are checked by one nested document built call by call.
TEST(JsonWriter, QuotesAndEscapes) {
    // The case with a zero byte passes its length, 7, because a string made from the bare literal
    // would end at that byte.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"\x01\x1F", "\"\\u0001\\u001F\""},
        {"line\nfeed\ttab\r", "\"line\\u000Afeed\\u0009tab\\u000D\""},
        {"\x7F/", "\"\x7F/\""},                          // DEL and the slash need no escape
        {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\""},  // UTF-8 passes through
        {"\xF0\x9F\x98\x80 \xE2\x82\xAC", "\"\xF0\x9F\x98\x80 \xE2\x82\xAC\""},
        // A byte of no valid sequence (a file name that is not UTF-8) as its Latin-1 character.
        {"Zo\xEB.d2s", "\"Zo\\u00EB.d2s\""},
        {"cut \xC3", "\"cut \\u00C3\""},
        {"\xC3(", "\"\\u00C3(\""},
        {"\xC0\xAF", "\"\\u00C0\\u00AF\""},                        // an overlong slash
        {"\xED\xA0\x80", "\"\\u00ED\\u00A0\\u0080\""},             // a surrogate
        {"\xF4\x90\x80\x80", "\"\\u00F4\\u0090\\u0080\\u0080\""},  // above U+10FFFF
        {"\x80\xC3\xA9", "\"\\u0080\xC3\xA9\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::Quote(c.text), c.quoted) << c.text;
}

TEST(JsonWriter, PutsCommasBetweenMembersAtEveryDepth) {
    JsonWriter json;
    json.BeginObject();
    json.Key("a");
    json.BeginArray();
    json.Number(1);
    json.Number(-2);
    // An object inside an array, after other elements: it needs a comma before it, but none before
    // its own first key.
    json.BeginObject();
    json.Key("b");
    json.Null();
    json.Key("c");
    // An empty array must not leave a comma state behind that spoils what follows.
    json.BeginArray();
    json.EndArray();
    json.EndObject();
    // The largest 32-bit unsigned value, which would come out as -1 from a signed 32-bit path.
    json.Unsigned(4294967295u);
    json.EndArray();
    json.Key("d");
    json.Bool(true);
    json.Key("e");
    json.Bool(false);
    json.Key("f");
    json.String("x");
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"a":[1,-2,{"b":null,"c":[]},4294967295],"d":true,"e":false,"f":"x"})");
}

TEST(Latin1ToUtf8, EncodesEachByteAsOneCharacter) {
    // The rows sit on the edges of the encoding: 0x7F is the last single byte, 0x80 to 0xBF follow
    // a 0xC2, and higher bytes follow a 0xC3. For 0xC6 the top two bits give 0xC3 and the low six,
    // 0x06, give 0x86.
    const struct {
        std::string latin1;
        std::string utf8;
    } cases[] = {
        {"Tallowby", "Tallowby"},     {"\x7F", "\x7F"},     {"\x80", "\xC2\x80"}, {"\xBF", "\xC2\xBF"},
        {"\xC6rwyn", "\xC3\x86rwyn"}, {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Latin1ToUtf8(c.latin1), c.utf8) << c.latin1;
}

}  // namespace
}  // namespace tallowby::cli
