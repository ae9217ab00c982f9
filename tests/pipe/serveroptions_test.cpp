// The pipe server tool's command line, read in this process.
#include "serveroptions.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

struct AcceptedCase : testsupport::LabelledRow
{
    std::vector<std::wstring> args;
    std::function<void(ServerOptions&)> expect; // changes from the defaults
};

class AcceptedCommandLine : public testing::TestWithParam<AcceptedCase>
{
};

TEST_P(AcceptedCommandLine, GivesTheOptions)
{
    // Both objects start from the same defaults, so a row states only its differences. A changed
    // default would then go unnoticed in those rows; the first row guards against that by spelling
    // several defaults out as literal values.
    ServerOptions expected;
    GetParam().expect(expected);
    ServerOptions options;
    std::wstring error;
    // Stops at a refusal, since comparing the fields of a half-read command line would only bury
    // the parser's message.
    ASSERT_TRUE(ParseServerOptions(GetParam().args, options, error)) << error;
    EXPECT_EQ(options.pipeName, expected.pipeName);
    EXPECT_EQ(options.count, expected.count);
    EXPECT_EQ(options.replyMode, expected.replyMode);
    EXPECT_EQ(options.replyText, expected.replyText);
    EXPECT_EQ(options.replyBytes, expected.replyBytes);
    EXPECT_EQ(options.replyFile, expected.replyFile);
    EXPECT_EQ(options.endWithNull, expected.endWithNull);
    EXPECT_EQ(options.byteMode, expected.byteMode);
    EXPECT_EQ(options.maxInstances, expected.maxInstances);
    EXPECT_EQ(options.holdMs, expected.holdMs);
    EXPECT_EQ(options.recordFile, expected.recordFile);
    EXPECT_EQ(options.readyEvent, expected.readyEvent);
    EXPECT_EQ(options.help, expected.help);
}

INSTANTIATE_TEST_SUITE_P(
    ServerOptions, AcceptedCommandLine,
    testing::Values(
        AcceptedCase{"NoneGivesAnEchoServerOnTheClientsPipe",
                     {},
                     [](ServerOptions& o)
                     {
                         o.pipeName = L"\\\\.\\pipe\\mynamedpipe";
                         o.count = 0;
                         o.replyMode = ReplyMode::Echo;
                         o.endWithNull = true;
                         o.byteMode = false;
                         o.maxInstances = PIPE_UNLIMITED_INSTANCES;
                         o.holdMs = 0;
                     }},
        AcceptedCase{"ShortNameIsALocalPipe",
                     {L"--name", L"other"},
                     [](ServerOptions& o) { o.pipeName = L"\\\\.\\pipe\\other"; }},
        AcceptedCase{"WholePathIsKept",
                     {L"--name", L"\\\\.\\pipe\\x y"},
                     [](ServerOptions& o) { o.pipeName = L"\\\\.\\pipe\\x y"; }},
        AcceptedCase{"ReplyTextWithoutNull",
                     {L"--no-null", L"--reply-text", L"Gr\u00fc\u00dfe"},
                     [](ServerOptions& o)
                     {
                         o.replyMode = ReplyMode::Text;
                         o.replyText = L"Gr\u00fc\u00dfe";
                         o.endWithNull = false;
                     }},
        AcceptedCase{"EmptyReplyText",
                     {L"--reply-text", L""},
                     [](ServerOptions& o) { o.replyMode = ReplyMode::Text; }},
        AcceptedCase{"ReplyBytesAtTheLimit",
                     {L"--reply-bytes", L"16777216"},
                     [](ServerOptions& o)
                     {
                         o.replyMode = ReplyMode::Bytes;
                         o.replyBytes = kMaxMessageBytes;
                     }},
        AcceptedCase{"ReplyFile",
                     {L"--reply-file", L"C:\\reply.bin"},
                     [](ServerOptions& o)
                     {
                         o.replyMode = ReplyMode::File;
                         o.replyFile = L"C:\\reply.bin";
                     }},
        AcceptedCase{"EmptyReply",
                     {L"--empty-reply"},
                     [](ServerOptions& o) { o.replyMode = ReplyMode::Empty; }},
        AcceptedCase{"CloseWithoutReply",
                     {L"--close-without-reply"},
                     [](ServerOptions& o) { o.replyMode = ReplyMode::CloseWithoutReply; }},
        AcceptedCase{"BreakRequest",
                     {L"--break-request"},
                     [](ServerOptions& o) { o.replyMode = ReplyMode::BreakRequest; }},
        AcceptedCase{"PipeAndTestOptions",
                     {L"--count", L"3", L"--byte-mode", L"--max-instances", L"1", L"--hold-ms",
                      L"0", L"--record", L"r.txt", L"--ready-event", L"ready", L"--help"},
                     [](ServerOptions& o)
                     {
                         o.count = 3;
                         o.byteMode = true;
                         o.maxInstances = 1;
                         o.recordFile = L"r.txt";
                         o.readyEvent = L"ready";
                         o.help = true;
                     }}),
    testsupport::RowLabel());

struct RefusedCase : testsupport::LabelledRow
{
    std::vector<std::wstring> args;
    // Compared whole, including the argument quoted as it was typed.
    std::wstring message;
};

class RefusedCommandLine : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedCommandLine, NamesTheFault)
{
    // What a refused parse leaves in the options is not checked, so a caller can't rely on it.
    ServerOptions options;
    std::wstring error;
    EXPECT_FALSE(ParseServerOptions(GetParam().args, options, error));
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    ServerOptions, RefusedCommandLine,
    testing::Values(
        RefusedCase{"UnknownOption", {L"--reply"}, L"unknown option '--reply'"},
        RefusedCase{"ArgumentWithoutOption", {L"mynamedpipe"}, L"unknown option 'mynamedpipe'"},
        RefusedCase{"MissingValue", {L"--count"}, L"--count needs a value"},
        RefusedCase{"EmptyName", {L"--name", L""}, L"--name needs a value"},
        RefusedCase{"ZeroCount",
                    {L"--count", L"0"},
                    L"--count needs a number from 1 to 4294967294, not '0'"},
        RefusedCase{"NegativeHold",
                    {L"--hold-ms", L"-1"},
                    L"--hold-ms needs a number from 0 to 4294967294, not '-1'"},
        RefusedCase{"NumberWithSuffix",
                    {L"--reply-bytes", L"10k"},
                    L"--reply-bytes needs a number from 0 to 16777216, not '10k'"},
        RefusedCase{"ReplyLargerThanTheLimit",
                    {L"--reply-bytes", L"16777217"},
                    L"--reply-bytes needs a number from 0 to 16777216, not '16777217'"},
        // U+0663 ARABIC-INDIC DIGIT THREE is a digit to iswdigit, but not a number here.
        RefusedCase{"DigitOutsideAscii",
                    {L"--count", L"\u0663"},
                    L"--count needs a number from 1 to 4294967294, not '\u0663'"},
        RefusedCase{"NumberBeyondADword",
                    {L"--count", L"99999999999"},
                    L"--count needs a number from 1 to 4294967294, not '99999999999'"},
        RefusedCase{"TooManyInstances",
                    {L"--max-instances", L"256"},
                    L"--max-instances needs a number from 1 to 255, not '256'"},
        RefusedCase{"TwoReplies",
                    {L"--empty-reply", L"--reply-text", L"a"},
                    L"give at most one reply option"},
        RefusedCase{"NoNullWithoutATextOrBytesReply",
                    {L"--no-null", L"--empty-reply"},
                    L"--no-null goes with --reply-text or --reply-bytes"}),
    testsupport::RowLabel());

} // namespace
