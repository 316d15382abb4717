#pragma once

#include <filesystem>
#include <string>

namespace marivelt {

// The extension a file dialog's filter ("description|pattern", as in
// FileDialogRequest) names: ".lst" for "Fund List Files (*.lst)| *.lst".
// Of a pattern list ("*.a;*.b") the first counts. Empty when the pattern is
// not of the form "*.ext" with a plain extension ("*.*", "*").
std::string filterExtension(const std::string& filter);

// The name a save dialog's choice is written under. A name typed without
// an extension takes the filter's, so that the file shows under that
// filter afterwards: "six" becomes "six.off", "six." becomes "six.off" (a
// trailing dot is no extension), ".six" becomes ".six.off" (a leading dot
// marks a hidden file, not an extension). A name with an extension keeps
// it, whether it is the filter's or another: "my.funds" stays as typed,
// since the dot shows the user chose the whole name.
std::filesystem::path withFilterExtension(const std::filesystem::path& chosen, const std::string& filter);

}  // namespace marivelt
