#pragma once

namespace marivelt {

// The program's name, as its printed pages and PDF files are headed.
inline constexpr const char* kProgramTitle = "Mutual Fund Portfolio Analyzer";

}  // namespace marivelt
