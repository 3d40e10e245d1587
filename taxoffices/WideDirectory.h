#pragma once

// The wide-string family's model of the directory: the directory, office-code and head-code
// lists, the four choice tables, and the look-ups over them. Built once from the text; the
// tables and their texts stay put for the model's life, so pointers handed out stay valid.

#include "taxoffices/DirectoryText.h"
#include "taxoffices/OfficeRecord.h"
#include "taxoffices/StringListObject.h"
#include "taxoffices/TaxOfficeTypes.h"

#include <deque>
#include <string>
#include <vector>

namespace vimo::taxoffices {

class TWideDirectory {
public:
    explicit TWideDirectory(const TChunkSource& source);
    TWideDirectory(const TWideDirectory&) = delete;
    TWideDirectory& operator=(const TWideDirectory&) = delete;
    ~TWideDirectory() = default;

    TStringList_* DirectoryList() const noexcept { return list_.get(); }
    TStringList_* CodeList() const noexcept { return codes_.get(); }
    TStringList_* HeadCodeList() const noexcept { return heads_.get(); }

    struct Table {
        std::vector<TRTabWyboruWS> records;
        int32_t Count() const noexcept { return static_cast<int32_t>(records.size()); }
        const TRTabWyboruWS* Data() const noexcept { return records.data(); }
    };
    const Table& NameTable() const noexcept { return names_; }
    const Table& HeadTable() const noexcept { return headNames_; }
    const Table& AccountTable() const noexcept { return accounts_; }
    const Table& HeadAccountTable() const noexcept { return headAccounts_; }

    std::u16string NameByAccount(std::u16string_view konto) const;
    std::u16string HeadByAccount(std::u16string_view konto) const;
    std::u16string NameByCode(std::u16string_view kod) const;
    std::u16string HeadByCode(std::u16string_view kod) const;
    std::u16string AccountByName(std::u16string_view nazwa) const;
    std::u16string AccountByHead(std::u16string_view nazwa) const;
    std::u16string AccountsByName(std::u16string_view nazwa) const;
    std::u16string CodeByName(std::u16string_view nazwa) const;
    std::u16string CodeByHeadName(std::u16string_view nazwa) const;

private:
    void buildTable(Table& table, std::u16string_view caption,
                    const std::vector<std::u16string>& lines, bool split);
    // The first directory line (from line 0) holding TAB + key, upper-cased when asked.
    int32_t lineWithColumn(std::u16string_view key, bool upper) const;
    std::optional<TUSRec> parsedLine(int32_t index) const;
    std::u16string byAccount(std::u16string_view konto, bool head) const;
    std::u16string byCode(const TStringList_& list, std::u16string_view kod) const;
    std::u16string accountBy(std::u16string_view nazwa, const Table& table) const;
    std::u16string codeBy(const TStringList_& list, std::u16string_view nazwa, bool head) const;

    ComPtr<TStringList_> list_;
    ComPtr<TStringList_> codes_;
    ComPtr<TStringList_> heads_;
    TRowFormat format_ = TRowFormat::F0;
    std::deque<std::u16string> texts_;
    Table names_, headNames_, accounts_, headAccounts_;
};

} // namespace vimo::taxoffices
