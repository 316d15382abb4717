#pragma once

#include "app/user_interface.hpp"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace marivelt {

// One call per kind of message, so that every window words and shows them
// alike.

// A warning with the exclamation icon and the application's title.
void showWarning(UserInterface& ui, const std::string& text);

// "Save changes to <name>?" with Save, Discard and Cancel, asked before
// a command would drop unsaved edits; `name` names what was edited.
MessageAnswer askToSaveChanges(UserInterface& ui, const std::string& name);

// A question with Yes and No, the question icon and the application's
// title; true for Yes.
bool askYesNo(UserInterface& ui, const std::string& question);

// "\"<name>\" exists already.  Replace it?" as a Yes and No question
// (askYesNo), asked before an import writes over a file; true for Yes.
bool askToReplaceFile(UserInterface& ui, const std::string& name);

// A name typed in a box that asks for one, `suggested` in it to start
// with: a line break or tab in it made a blank, then trimmed of blanks at
// either end. Nothing when the box was cancelled or left blank.
std::optional<std::string> askForName(UserInterface& ui, const std::string& prompt, const std::string& suggested);

// "<what failed>\n\n<the cause>.": an action that could not be done and
// why, as the file layer words it ("The report could not be saved." and
// "\"six.off\": the file cannot be written: the disk is full").
std::string failureText(const std::string& whatFailed, const std::exception& cause);

// A warning that a command stopped on an error nothing else handled, with
// the error's own text as the cause: "That command could not be
// finished.\n\n<the cause>.".
void showCommandFailure(UserInterface& ui, const std::exception_ptr& failure);

// The file chosen in an open or save dialog; nothing when the dialog was
// cancelled or no name was given.
std::optional<std::filesystem::path> askForFile(UserInterface& ui, const FileDialogRequest& request);

}  // namespace marivelt
