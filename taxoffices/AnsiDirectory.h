#pragma once

// The 8-bit family's own model of the directory: the lines as Windows-1250 bytes, the parsed
// office records and the four choice tables. It shares nothing with the wide model.

#include "taxoffices/DirectoryText.h"
#include "taxoffices/OfficeRecord.h"
#include "taxoffices/TaxOfficeTypes.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vimo::taxoffices {

class TAnsiDirectory {
public:
    explicit TAnsiDirectory(const TChunkSource& source);
    TAnsiDirectory(const TAnsiDirectory&) = delete;
    TAnsiDirectory& operator=(const TAnsiDirectory&) = delete;

    struct Table {
        std::vector<TRTabWyboruA> records;
        int32_t Count() const noexcept { return static_cast<int32_t>(records.size()); }
        const TRTabWyboruA* Data() const noexcept { return records.data(); }
    };
    const Table& NameTable() const noexcept { return names_; }
    const Table& HeadTable() const noexcept { return headNames_; }
    const Table& AccountTable() const noexcept { return accounts_; }
    const Table& HeadAccountTable() const noexcept { return headAccounts_; }
    int32_t LineCount() const noexcept { return static_cast<int32_t>(lines_.size()); }

    // Texts are Windows-1250 bytes.
    std::string NameByAccount(std::string_view konto) const;
    std::string HeadByAccount(std::string_view konto) const;
    std::string AccountByName(std::string_view description) const;
    std::string AccountByHead(std::string_view head) const;
    std::string AccountsByName(std::string_view nazwa) const;

private:
    void buildTable(Table& table, std::u16string_view caption,
                    const std::vector<std::string>& lines, bool split);
    std::string byAccount(std::string_view konto, bool head) const;
    std::string accountBy(std::string_view key, const Table& table) const;

    std::vector<std::string> lines_;
    std::vector<std::optional<TUSRecA>> records_;
    TRowFormat format_ = TRowFormat::F0;
    std::deque<std::string> texts_;
    Table names_, headNames_, accounts_, headAccounts_;
};

// Windows-1250 text upper-cased with the Polish letters.
std::string UpperAnsi(std::string_view s);

// Writes text as a length-prefixed string into a 256-byte buffer, cut to 255 characters.
void WriteShortString(unsigned char* out, std::string_view text) noexcept;

} // namespace vimo::taxoffices
