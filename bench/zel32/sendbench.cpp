// zel32 send: from the "Send" click in one copy to the text in the other copy's field,
// against the same through two copies of zel32's raw-Win32 twin. For reference, against a bare
// SendMessage of the same WM_COPYDATA record from this process, with two figures that show
// where the time of a click from another process goes.
#include "startedprogram.h"
#include "comparison.h"
#include "zel32/resource.h"
#include "statistics.h"
#include "stopwatch.h"
#include "windowtext.h"
#include "win32/windowprober.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int kRounds = 201;
constexpr DWORD kLimitMs = 10000;
// A program and its twin share the instance marker and the titles, so their copies cannot run
// at the same time: each round starts a pair, clicks, and closes it again.
constexpr int kTwinRounds = 41;
constexpr int kWarmClicks = 3;
constexpr int kBlockClicks = 25;

// The two running copies, the controls that a send goes through, found once, and a counter
// that makes every text sent new.
struct Copies
{
    HWND first;
    HWND second;
    HWND edit;
    HWND sendButton;
    HWND receivedField;
    int sent;
};

Copies Find(HWND first, HWND second, int sent)
{
    return {first,
            second,
            GetDlgItem(first, IDC_EDIT_SEND),
            GetDlgItem(first, IDC_SEND),
            GetDlgItem(second, IDC_STATIC_RECEIVED),
            sent};
}

// Every message goes to another process: one that gets no answer in time fails the sample.
bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return win32::SendWithLimit(window, message, wParam, lParam, win32::kAnswerLimitMs);
}

// How the click reaches the first copy's dialog.
enum class Click
{
    Notification, // the BN_CLICKED notification the button sends its dialog
    Button        // BM_CLICK: the button presses and releases itself, then notifies
};

// A click on "Send" in the first copy, its text set beforehand outside the time; measured up
// to the text read back from the second copy's field.
bench::TimedOperation ClickSend(Copies& copies, Click click)
{
    return [&copies, click]()
    {
        const std::wstring text = L"click " + std::to_wstring(++copies.sent);
        if (!Send(copies.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())))
            return -1.0;
        bench::Stopwatch stopwatch;
        const bool clicked = click == Click::Button
                                 ? Send(copies.sendButton, BM_CLICK, 0, 0)
                                 : Send(copies.first, WM_COMMAND, MAKEWPARAM(IDC_SEND, BN_CLICKED),
                                        reinterpret_cast<LPARAM>(copies.sendButton));
        if (!clicked || !bench::WaitForControlText(copies.receivedField, text, kLimitMs))
            return -1.0;
        return stopwatch.ElapsedMicroseconds();
    };
}

// The record the first copy would send, sent from here straight to the second copy.
bench::TimedOperation SendRecord(Copies& copies)
{
    return [&copies]()
    {
        std::string narrow = "plain " + std::to_string(++copies.sent);
        const std::wstring text(narrow.begin(), narrow.end());
        COPYDATASTRUCT record{0, static_cast<DWORD>(narrow.size()), &narrow[0]};
        bench::Stopwatch stopwatch;
        if (!Send(copies.second, WM_COPYDATA, reinterpret_cast<WPARAM>(copies.first),
                  reinterpret_cast<LPARAM>(&record)) ||
            !bench::WaitForControlText(copies.receivedField, text, kLimitMs))
            return -1.0;
        return stopwatch.ElapsedMicroseconds();
    };
}

// One round trip to the first copy that does nothing there: what delivering a click from
// this process costs before the dialog can start on it.
bench::TimedOperation RoundTripToFirst(const Copies& copies)
{
    return [&copies]()
    {
        bench::Stopwatch stopwatch;
        return Send(copies.first, WM_NULL, 0, 0) ? stopwatch.ElapsedMicroseconds() : -1.0;
    };
}

// Two copies of the program, the first started (and owning the instance marker) before the
// second. Null windows when they did not show.
struct StartedPair
{
    bench::StartedDialog first;
    bench::StartedDialog second;
};

StartedPair StartPair(const wchar_t* fileName)
{
    StartedPair pair;
    pair.first = bench::StartDialog(fileName, L"ZEL32_1", kLimitMs);
    pair.second = bench::StartDialog(fileName, L"ZEL32_2", kLimitMs);
    return pair;
}

// A pair of copies of `fileName` started, warmed by a few clicks, clicked kBlockClicks times
// and closed, both processes ended before the next pair starts: the median click.
bench::TimedOperation ClickBlock(const wchar_t* fileName, int& sent)
{
    return [fileName, &sent]()
    {
        StartedPair pair = StartPair(fileName);
        if (pair.first.window == nullptr || pair.second.window == nullptr)
            return -1.0;
        Copies copies = Find(pair.first.window, pair.second.window, sent);
        const bench::TimedOperation click = ClickSend(copies, Click::Notification);
        std::vector<double> times;
        for (int i = 0; i < kWarmClicks + kBlockClicks; ++i)
        {
            const double time = click();
            if (time < 0.0)
                return -1.0;
            if (i >= kWarmClicks)
                times.push_back(time);
        }
        sent = copies.sent;
        if (!bench::CloseWindowAndWait(pair.second.process, pair.second.window, kLimitMs) ||
            !bench::CloseWindowAndWait(pair.first.process, pair.first.window, kLimitMs))
            return -1.0;
        return bench::Median(times);
    };
}

} // namespace

int main()
{
    using namespace bench;

    int sent = 0;
    const std::string blockSample = "the median of " + std::to_string(kBlockClicks) +
                                    " clicks of a pair of copies started for them, after " +
                                    std::to_string(kWarmClicks) + " more";
    if (!Compare({"zel32-send-twin",
                  "Send click (its BN_CLICKED notification sent to ZEL32_1) to the text in "
                  "ZEL32_2's field vs the same through two copies of zel32's twin",
                  blockSample.c_str(), "us"},
                 kTwinRounds, ClickBlock(L"zel32.exe", sent), ClickBlock(L"zel32twin.exe", sent),
                 Goal::AtMost(1.05)))
        return 1;

    StartedPair pair = StartPair(L"zel32.exe");
    if (pair.first.window == nullptr || pair.second.window == nullptr)
    {
        std::fprintf(stderr, "bench zel32-send: the two copies did not show\n");
        return 1;
    }
    Copies copies = Find(pair.first.window, pair.second.window, sent);
    const std::string sample = "one send, from the click or the SendMessage to the text read "
                               "back from ZEL32_2's field (pauses of " +
                               std::to_string(LookIntervalMs()) + " ms between looks)";
    const bool ran =
        Compare({"zel32-send",
                 "Send click (its BN_CLICKED notification sent to ZEL32_1) to the text in "
                 "ZEL32_2's field vs SendMessage of the same WM_COPYDATA record to ZEL32_2",
                 sample.c_str(), "us"},
                kRounds, ClickSend(copies, Click::Notification), SendRecord(copies),
                Goal::None()) &&
        Compare({"zel32-send-bm-click",
                 "the same with BM_CLICK, the button pressing and releasing itself first",
                 sample.c_str(), "us"},
                kRounds, ClickSend(copies, Click::Button), SendRecord(copies), Goal::None()) &&
        Compare({"zel32-click-delivery",
                 "one WM_NULL round trip to ZEL32_1 vs the same baseline: the part of a "
                 "click from another process that precedes zel32's own work",
                 "one SendMessage round trip, or one baseline send", "us"},
                kRounds, RoundTripToFirst(copies), SendRecord(copies), Goal::None());
    bench::CloseWindowAndWait(pair.second.process, pair.second.window, kLimitMs);
    bench::CloseWindowAndWait(pair.first.process, pair.first.window, kLimitMs);
    return ran ? 0 : 1;
}
