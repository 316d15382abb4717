#include "csv_reader.hpp"

#include "files/file_error.hpp"

#include <csv.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace marivelt {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the parser's callbacks collect. They run inside the C library, so
// they keep any exception here for the caller to throw.
struct RecordCollector {
    std::vector<CsvRecord> records;
    CsvRecord record;
    int line = 0;         // the line being parsed
    int recordStart = 0;  // the line the record in progress starts on; 0 between records
    std::exception_ptr failure;
};

void onField(void* data, std::size_t size, void* context) {
    auto& collector = *static_cast<RecordCollector*>(context);
    try {
        if (collector.recordStart == 0) {
            collector.recordStart = collector.line;
        }
        // An empty field may come without a buffer.
        if (size > 0) {
            collector.record.text.append(static_cast<const char*>(data), size);
        }
        collector.record.ends.push_back(static_cast<std::uint32_t>(collector.record.text.size()));
    } catch (...) {
        collector.failure = std::current_exception();
    }
}

void onRecordEnd(int /*terminator*/, void* context) {
    auto& collector = *static_cast<RecordCollector*>(context);
    try {
        // A record grows by doubling; what it holds is kept without the spare room.
        collector.record.text.shrink_to_fit();
        collector.record.ends.shrink_to_fit();
        collector.record.line = collector.recordStart;
        collector.records.push_back(std::move(collector.record));
        collector.record = {};
        collector.recordStart = 0;
    } catch (...) {
        collector.failure = std::current_exception();
    }
}

// The length of the first line of `text` with its ending: CR LF, LF or a
// lone CR, each of which libcsv takes as the end of a record outside quotes.
std::size_t lineLength(std::string_view text) {
    const auto end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        return text.size();
    }
    return text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}

// A line of nothing but blanks and its ending: the parser skips it between records.
bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

struct ParserDeleter {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};
using Parser = std::unique_ptr<csv_parser, ParserDeleter>;

Parser strictParser(char separator) {
    auto* parser = new csv_parser;
    if (csv_init(parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        delete parser;
        throw std::bad_alloc();
    }
    csv_set_delim(parser, static_cast<unsigned char>(separator));
    return Parser(parser);
}

[[noreturn]] void brokenQuoting(csv_parser& parser, const std::filesystem::path& file, int line) {
    if (csv_error(&parser) == CSV_ENOMEM) {
        throw std::bad_alloc();
    }
    throw FileError(FileError::Kind::BadValue, file, line,
                    "a quote breaks the rules of CSV: a field with a quote, a separator or a line break must be "
                    "wholly in double quotes, its own quotes doubled");
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
    return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? text.substr(kByteOrderMark.size()) : text;
}

std::string_view CsvRecord::field(std::size_t index) const {
    const std::uint32_t start = index == 0 ? 0 : ends[index - 1];
    return std::string_view(text).substr(start, ends[index] - start);
}

std::vector<std::string> CsvRecord::fields() const {
    std::vector<std::string> all;
    all.reserve(size());
    for (std::size_t k = 0; k < size(); ++k) {
        all.emplace_back(field(k));
    }
    return all;
}

bool CsvRecord::isBlank() const { return text.find_first_not_of(' ') == std::string::npos; }

// The text goes to the parser one line at a time, so that each record and
// each fault is known by its line.
std::vector<CsvRecord> readCsvRecords(std::string_view text, char separator, const std::filesystem::path& file,
                                      std::size_t mostRecords) {
    const Parser parser = strictParser(separator);
    RecordCollector collector;
    std::string_view rest = withoutByteOrderMark(text);
    while (!rest.empty() && collector.records.size() < mostRecords) {
        const std::string_view line = rest.substr(0, lineLength(rest));
        rest.remove_prefix(line.size());
        ++collector.line;
        if (collector.recordStart == 0 && !isBlankLine(line)) {
            collector.recordStart = collector.line;
        }
        const std::size_t parsed = csv_parse(parser.get(), line.data(), line.size(), onField, onRecordEnd, &collector);
        if (collector.failure) {
            std::rethrow_exception(collector.failure);
        }
        if (parsed != line.size()) {
            brokenQuoting(*parser, file, collector.line);
        }
    }
    const int openRecord = collector.recordStart;
    if (csv_fini(parser.get(), onField, onRecordEnd, &collector) != 0 || csv_error(parser.get()) != CSV_SUCCESS) {
        brokenQuoting(*parser, file, openRecord);
    }
    if (collector.failure) {
        std::rethrow_exception(collector.failure);
    }
    collector.records.resize(std::min(collector.records.size(), mostRecords));
    return std::move(collector.records);
}

}  // namespace marivelt
