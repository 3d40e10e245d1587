/*
 * Serves a tax-office table from rows held in memory and counts what the caller does with it. A
 * FakeDictionary gives each FakeTable it opens a copy of the rows and the shared log, so the
 * counts outlast both objects. Both classes start at zero references and delete themselves when a
 * release brings the count back to zero, so they must live on the heap and their creator must take
 * the first reference. A reader walks the table with First, Eof and Next and fetches the current
 * row's texts in between.
 */
#pragma once

// A dictionary library standing in for the host's: one tax-office table with given rows.
#include "engine/core/QelmarTables.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::testkit {

struct FakeOffice {
    std::u16string nazwa;
    std::u16string adres;
    std::u16string rachPit;
    std::u16string rachDoch;
};

// Counters shared by the dictionary and its tables, alive as long as the test wants.
struct FakeQelmarLog {
    int opened = 0;
    int tablesAlive = 0;
    int rowsRead = 0; // rows whose twelve texts were all read
    int textsRead = 0;
    // Four numbers per OpenTable call, in parameter order: after two calls the second table's
    // number stands at index 4.
    std::vector<int32_t> arguments;
};

class FakeTable final : public IQelmarTable {
public:
    FakeTable(std::vector<FakeOffice> rows, std::shared_ptr<FakeQelmarLog> log)
        : rows_(std::move(rows)), log_(std::move(log)) {
        // Goes through the member because the parameter has already been moved from.
        ++log_->tablesAlive;
    }
    ~FakeTable() { --log_->tablesAlive; }

    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        if (iid == IID_IQelmarTable || iid == IID_IInterface) {
            *obj = static_cast<IQelmarTable*>(this);
            _AddRef();
            return S_OK;
        }
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs_; }
    int32_t _Release() override {
        // The new count is kept in a local because refs_ is gone once the object has deleted
        // itself.
        const int32_t r = --refs_;
        if (r == 0)
            delete this;
        return r;
    }

    int32_t RecordCount() override { return static_cast<int32_t>(rows_.size()); }
    void First() override { row_ = 0; }
    // With no rows 0 >= 0 holds at once, so a loop that tests Eof first reads nothing.
    uint8_t Eof() override { return row_ >= rows_.size(); }
    void Next() override { ++row_; }
    BSTR Nazwa() override { return give(current().nazwa); }
    BSTR Naczelnik() override { return give(u"Naczelnik"); }
    BSTR Adres() override { return give(current().adres); }
    BSTR RachPit() override { return give(current().rachPit); }
    BSTR RachPitStd() override { return give(u""); }
    BSTR RachCit() override { return give(u""); }
    BSTR RachVat() override { return give(u""); }
    BSTR RachVatUe() override { return give(u""); }
    BSTR RachViuVin() override { return give(u""); }
    BSTR RachDoch1() override { return give(u""); }
    BSTR RachInD() override { return give(u""); }
    BSTR RachDoch() override {
        ++log_->rowsRead; // the last of the twelve
        return give(current().rachDoch);
    }

private:
    // Past the last row at() throws std::out_of_range, so a read after Eof cannot pass unnoticed.
    const FakeOffice& current() const { return rows_.at(row_); }
    // Allocates a new BSTR on each call, which the caller must free. Empty texts count too, so one
    // fully read row adds 12 to textsRead.
    BSTR give(std::u16string_view text) {
        ++log_->textsRead;
        return SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
    }

    std::vector<FakeOffice> rows_;
    std::shared_ptr<FakeQelmarLog> log_;
    size_t row_ = 0;
    int32_t refs_ = 0;
};

class FakeDictionary final : public IQelmarDictionary {
public:
    FakeDictionary(std::vector<FakeOffice> rows, std::shared_ptr<FakeQelmarLog> log)
        : rows_(std::move(rows)), log_(std::move(log)) {}

    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        if (iid == IID_IQelmarDictionary || iid == IID_IInterface) {
            *obj = static_cast<IQelmarDictionary*>(this);
            _AddRef();
            return S_OK;
        }
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs_; }
    int32_t _Release() override {
        const int32_t r = --refs_;
        if (r == 0)
            delete this;
        return r;
    }
    int32_t refs() const { return refs_; }

    HRESULT OpenTable(int32_t number, int32_t a1, int32_t a2, int32_t a3,
                      IQelmarTable** table) override {
        // Logged before the number is checked, so a refused request is counted as well.
        ++log_->opened;
        log_->arguments.insert(log_->arguments.end(), {number, a1, a2, a3});
        *table = nullptr;
        if (number != kQelmarTabelaUrzedowSkarbowych)
            return E_FAIL;
        *table = new FakeTable(rows_, log_);
        (*table)->_AddRef();
        return S_OK;
    }

private:
    std::vector<FakeOffice> rows_;
    std::shared_ptr<FakeQelmarLog> log_;
    int32_t refs_ = 0;
};

} // namespace vimo::testkit
