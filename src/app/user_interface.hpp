#pragma once

#include "files/six_fund_report.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

enum class MessageButtons { Ok, YesNo, SaveDiscardCancel };
enum class MessageIcon { None, Exclamation, Question };
enum class MessageAnswer { Ok, Yes, No, Save, Discard, Cancel };

// The application's title, which a message box without a title of its own carries.
inline constexpr const char* kApplicationTitle = "Marivelt";

struct MessageRequest {
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    std::string title;  // empty: the application's title
};

enum class FileDialogMode { Open, Save };

// File dialog flags: ask before overwriting an existing file, and offer to
// create one that does not exist. The main window sets both (8194).
inline constexpr int kOverwritePrompt = 0x2;
inline constexpr int kCreatePrompt = 0x2000;

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::filesystem::path initialDirectory;  // a save dialog's may end in a file name to suggest
    std::string filter;  // "description|pattern"
    int flags = 0;
};

// A question answered with a line of text, such as a name.
struct TextRequest {
    std::string prompt;       // what to type: "Keep this allocation as:"
    std::string initialText;  // what the box holds when it opens, chosen whole
    std::string title;        // empty: the application's title
};

// How the six-fund search's report is to be made: which rows it holds and
// the file it is saved in; without a file it is shown and not saved.
struct SixFundReportChoice {
    ReportRows rows = ReportRows::All;
    std::optional<std::filesystem::path> file;
};

// The six-fund search's question of the rows, in the words a message box
// asks it with: Yes for all rows, No for the frontier.
inline constexpr const char* kSixFundRowsQuestion =
    "Print all results or efficient frontier only.  Yes for all.  No for efficient frontier";

// What the program's state needs from the windowing system. The Qt windows
// implement it with real dialogs; tests and the batch tool with scripted
// answers.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box; returns the button chosen.
    virtual MessageAnswer showMessage(const MessageRequest& message) = 0;

    // An open or save dialog; nothing when it was cancelled.
    virtual std::optional<std::filesystem::path> chooseFile(const FileDialogRequest& request) = 0;
    // An open dialog in which several files may be chosen, in the order
    // chosen; none when it was cancelled. The request's mode is Open.
    virtual std::vector<std::filesystem::path> chooseFiles(const FileDialogRequest& request) = 0;

    // A box that asks for a line of text; nothing when it was cancelled.
    virtual std::optional<std::string> askForText(const TextRequest& request) = 0;

    // The six-fund search's report: its rows and its file, `request` being
    // the save dialog's; `searched` tells which years were searched.
    // Nothing when the user cancelled. By default two
    // questions in turn, kSixFundRowsQuestion and the save dialog, a
    // cancelled save dialog cancelling both; a window may ask both at once
    // and let the file be left out.
    virtual std::optional<SixFundReportChoice> chooseSixFundReport(const FileDialogRequest& request,
                                                                   const std::string& searched);

    // The busy pointer over the main window, on or off.
    virtual void setBusy(bool busy) = 0;

    // The progress box of the ten-fund search changed its text or visibility.
    virtual void showProgress(const std::string& text, bool visible) = 0;

    // Lets the window handle pending input and painting during a long computation.
    virtual void processEvents() = 0;

    // Runs a search's computation to its end. A window may run it on another
    // thread and stay responsive meanwhile; the task touches no window and no
    // state of the window's: it reports through postToWindow.
    virtual void runTask(const std::function<void()>& task) { task(); }

    // Runs `update` on the thread that owns the window and its state, after
    // the updates posted before it. A task's worker thread reports progress
    // this way; without a second thread the update runs at once.
    virtual void postToWindow(std::function<void()> update) { update(); }
};

}  // namespace marivelt
