/*
 * Adds a flat bookmark list to an existing PDF file and reads outline titles and page sizes back,
 * through libqpdf's C interface loaded at run time. The public functions work on a PdfDocument,
 * whose constructor fetches the function table, so a missing library surfaces there as a
 * PolishError. Errors of single object calls collect in the qpdf_data handle and are checked once
 * after a series of calls. Object handles are valid only while their PdfDocument lives.
 * AddPdfOutline writes a second file beside the original and renames it over the original after a
 * complete write.
 */
#include "desktop/docwindow/export/PdfOutline.h"

#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace vimo::docwindow {

namespace {

// The PDF library's C entries, loaded on the first outline: linked with the program it brought
// ten libraries (TLS, big numbers, Unicode tables) that every start, the batch road's included,
// loaded and relocated for nothing.
struct PdfLibraryEntries {
    // These signatures must agree with qpdf-c.h by hand: a symbol looked up by name gives the
    // compiler nothing to check them against, so a wrong one would still compile.
    qpdf_data (*init)();
    void (*cleanup)(qpdf_data*);
    void (*silence_errors)(qpdf_data);
    void (*set_suppress_warnings)(qpdf_data, QPDF_BOOL);
    QPDF_BOOL (*has_error)(qpdf_data);
    QPDF_ERROR_CODE (*read)(qpdf_data, const char*, const char*);
    QPDF_ERROR_CODE (*init_write)(qpdf_data, const char*);
    QPDF_ERROR_CODE (*write)(qpdf_data);
    qpdf_oh (*get_root)(qpdf_data);
    qpdf_oh (*make_indirect_object)(qpdf_data, qpdf_oh);
    int (*get_num_pages)(qpdf_data);
    qpdf_oh (*get_page_n)(qpdf_data, size_t);
    QPDF_BOOL (*oh_is_array)(qpdf_data, qpdf_oh);
    QPDF_BOOL (*oh_is_dictionary)(qpdf_data, qpdf_oh);
    QPDF_BOOL (*oh_is_number)(qpdf_data, qpdf_oh);
    QPDF_BOOL (*oh_is_string)(qpdf_data, qpdf_oh);
    double (*oh_get_numeric_value)(qpdf_data, qpdf_oh);
    const char* (*oh_get_utf8_value)(qpdf_data, qpdf_oh);
    int (*oh_get_array_n_items)(qpdf_data, qpdf_oh);
    qpdf_oh (*oh_get_array_item)(qpdf_data, qpdf_oh, int);
    qpdf_oh (*oh_get_key)(qpdf_data, qpdf_oh, const char*);
    int (*oh_get_object_id)(qpdf_data, qpdf_oh);
    qpdf_oh (*oh_new_integer)(qpdf_data, long long);
    qpdf_oh (*oh_new_name)(qpdf_data, const char*);
    qpdf_oh (*oh_new_unicode_string)(qpdf_data, const char*);
    qpdf_oh (*oh_new_array)(qpdf_data);
    qpdf_oh (*oh_new_dictionary)(qpdf_data);
    void (*oh_append_item)(qpdf_data, qpdf_oh, qpdf_oh);
    void (*oh_replace_key)(qpdf_data, qpdf_oh, const char*, qpdf_oh);
};

// The pointers in e lead into library, so both must live equally long. When usable is false,
// reason holds the text for the error message and e must not be called.
struct PdfLibraryState {
    DynamicLibrary library;
    PdfLibraryEntries e{};
    bool usable = false;
    std::string reason;
};

// F is deduced from the field passed as out, so each lookup takes its type from the table itself.
template <typename F> bool pdfEntry(const DynamicLibrary& lib, const char* name, F& out) {
    out = lib.find<F>(name);
    return out != nullptr;
}

void loadPdfLibrary(PdfLibraryState& s) {
    // The versioned name is tried first; Linux systems usually install the plain one only with
    // development packages. The loop stops at the first file that loads.
    for (const char* file : {"libqpdf.so.29", "libqpdf.so"})
        if (s.library.tryLoad(file))
            break;
    if (!s.library.isLoaded()) {
        s.reason = s.library.lastError();
        return;
    }
    const DynamicLibrary& l = s.library;
    PdfLibraryEntries& e = s.e;
    // The chain stops at the first missing symbol and the later pointers stay null from e{}. A new
    // entry in the table needs its lookup here as well, or it would be null while usable is true.
    s.usable = pdfEntry(l, "qpdf_init", e.init) && pdfEntry(l, "qpdf_cleanup", e.cleanup) &&
               pdfEntry(l, "qpdf_silence_errors", e.silence_errors) &&
               pdfEntry(l, "qpdf_set_suppress_warnings", e.set_suppress_warnings) &&
               pdfEntry(l, "qpdf_has_error", e.has_error) && pdfEntry(l, "qpdf_read", e.read) &&
               pdfEntry(l, "qpdf_init_write", e.init_write) && pdfEntry(l, "qpdf_write", e.write) &&
               pdfEntry(l, "qpdf_get_root", e.get_root) &&
               pdfEntry(l, "qpdf_make_indirect_object", e.make_indirect_object) &&
               pdfEntry(l, "qpdf_get_num_pages", e.get_num_pages) &&
               pdfEntry(l, "qpdf_get_page_n", e.get_page_n) &&
               pdfEntry(l, "qpdf_oh_is_array", e.oh_is_array) &&
               pdfEntry(l, "qpdf_oh_is_dictionary", e.oh_is_dictionary) &&
               pdfEntry(l, "qpdf_oh_is_number", e.oh_is_number) &&
               pdfEntry(l, "qpdf_oh_is_string", e.oh_is_string) &&
               pdfEntry(l, "qpdf_oh_get_numeric_value", e.oh_get_numeric_value) &&
               pdfEntry(l, "qpdf_oh_get_utf8_value", e.oh_get_utf8_value) &&
               pdfEntry(l, "qpdf_oh_get_array_n_items", e.oh_get_array_n_items) &&
               pdfEntry(l, "qpdf_oh_get_array_item", e.oh_get_array_item) &&
               pdfEntry(l, "qpdf_oh_get_key", e.oh_get_key) &&
               pdfEntry(l, "qpdf_oh_get_object_id", e.oh_get_object_id) &&
               pdfEntry(l, "qpdf_oh_new_integer", e.oh_new_integer) &&
               pdfEntry(l, "qpdf_oh_new_name", e.oh_new_name) &&
               pdfEntry(l, "qpdf_oh_new_unicode_string", e.oh_new_unicode_string) &&
               pdfEntry(l, "qpdf_oh_new_array", e.oh_new_array) &&
               pdfEntry(l, "qpdf_oh_new_dictionary", e.oh_new_dictionary) &&
               pdfEntry(l, "qpdf_oh_append_item", e.oh_append_item) &&
               pdfEntry(l, "qpdf_oh_replace_key", e.oh_replace_key);
    if (!s.usable)
        s.reason = s.library.path() + ": brak wymaganych funkcji";
}

const PdfLibraryEntries& pdfLibrary() {
    // Kept for the rest of the process once loaded.
    static PdfLibraryState* state = [] {
        // The static initialiser runs once, and concurrent first callers wait for it. A failed
        // load is remembered too: later calls throw with the same reason and do not try again.
        auto* s = new PdfLibraryState;
        loadPdfLibrary(*s);
        return s;
    }();
    if (!state->usable)
        throw PolishError(u16("Brak biblioteki plików PDF (libqpdf): ") +
                          utf8ToUtf16(state->reason));
    return state->e;
}

// One open PDF file of the library; everything it handed out goes with it.
class PdfDocument {
public:
    PdfDocument() : q(pdfLibrary()), FData(q.init()) {
        // Left alone, qpdf prints unfetched errors and warnings to stderr; here failures reach the
        // user as exceptions instead.
        q.silence_errors(FData);
        q.set_suppress_warnings(FData, QPDF_TRUE);
    }
    ~PdfDocument() { q.cleanup(&FData); }
    // A copy would make two destructors clean up the same handle.
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // False when the file cannot be read as a PDF.
    bool Read(const std::string& path) {
        // The result is a bit mask, so a file that only raises warnings still counts as read.
        return (q.read(FData, path.c_str(), "") & QPDF_ERRORS) == 0 && !q.has_error(FData);
    }
    // The object functions return no status; an error in one of them stays in the handle until
    // fetched, so one check covers all the calls before it.
    bool Failed() const { return q.has_error(FData) != QPDF_FALSE; }
    qpdf_data data() const { return FData; }

    // Must stay declared above FData: members are initialised in declaration order, and FData is
    // made by calling q.init().
    const PdfLibraryEntries& q;

private:
    qpdf_data FData;
};

} // namespace

void AddPdfOutline(const std::u16string& fileName, const std::vector<TPdfOutlineEntry>& entries) {
    // With no entries the file stays untouched and the library is not even loaded. Further down,
    // items.front() and items.back() rely on this check.
    if (entries.empty())
        return;
    const std::string path = utf16ToUtf8(fileName);
    // It lies in the same directory, so the rename stays within one file system. Writing straight
    // to path would not do, because qpdf still fetches data from the source file while it writes.
    const std::string temporary = path + ".outline";
    bool written = false;
    {
        // The enclosing block ends the document's life before the rename or removal below, so the
        // library has let go of both files by then.
        PdfDocument pdf;
        const PdfLibraryEntries& q = pdf.q;
        const qpdf_data d = pdf.data();
        if (pdf.Read(path)) {
            // The page count is negative on an error; without max() the cast would make it a huge
            // number and let every index pass the range check.
            const size_t pageCount = static_cast<size_t>(std::max(0, q.get_num_pages(d)));
            // The root and the items refer to each other in both directions, which only indirect
            // objects can do; direct values would have to contain one another.
            const qpdf_oh root = q.make_indirect_object(d, q.oh_new_dictionary(d));
            q.oh_replace_key(d, root, "/Type", q.oh_new_name(d, "/Outlines"));
            std::vector<qpdf_oh> items;
            for (const TPdfOutlineEntry& e : entries) {
                const qpdf_oh item = q.make_indirect_object(d, q.oh_new_dictionary(d));
                q.oh_replace_key(d, item, "/Title",
                                 q.oh_new_unicode_string(d, utf16ToUtf8(e.Title).c_str()));
                q.oh_replace_key(d, item, "/Parent", root);
                // An index outside the file costs the entry only its destination: with 3 pages, 0
                // to 2 get a /Dest, while -1 and 3 leave a title that opens nothing.
                if (e.PageIndex >= 0 && static_cast<size_t>(e.PageIndex) < pageCount) {
                    const qpdf_oh dest = q.oh_new_array(d);
                    q.oh_append_item(d, dest, q.get_page_n(d, static_cast<size_t>(e.PageIndex)));
                    q.oh_append_item(d, dest, q.oh_new_name(d, "/Fit"));
                    q.oh_replace_key(d, item, "/Dest", dest);
                }
                // Links neighbours both ways. For A, B, C this gives A-B and B-C; A has no /Prev
                // and C no /Next, which marks the ends of the chain.
                if (!items.empty()) {
                    q.oh_replace_key(d, item, "/Prev", items.back());
                    q.oh_replace_key(d, items.back(), "/Next", item);
                }
                items.push_back(item);
            }
            q.oh_replace_key(d, root, "/First", items.front());
            q.oh_replace_key(d, root, "/Last", items.back());
            // In the outline root /Count is the number of visible entries, which in a flat list is
            // all of them.
            q.oh_replace_key(d, root, "/Count",
                             q.oh_new_integer(d, static_cast<long long>(items.size())));
            // The catalog has one /Outlines key, so an outline already in the file is replaced,
            // not merged.
            q.oh_replace_key(d, q.get_root(d), "/Outlines", root);
            // The order matters: errors from building the tree stop the write before it starts,
            // init_write must name the target before write, and the last check catches errors left
            // in the handle.
            written = !pdf.Failed() && (q.init_write(d, temporary.c_str()) & QPDF_ERRORS) == 0 &&
                      (q.write(d) & QPDF_ERRORS) == 0 && !pdf.Failed();
        }
    }
    if (!written) {
        // An unreadable source also ends here, with no temporary file made. The error_code form
        // keeps the removal from throwing in place of the PolishError.
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        throw PolishError(u"Nie udało się zapisać spisu stron w pliku PDF: " + fileName);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        throw PolishError(u"Nie udało się zapisać pliku PDF: " + fileName);
}

std::vector<std::u16string> ReadPdfOutline(const std::u16string& fileName) {
    PdfDocument pdf;
    const PdfLibraryEntries& q = pdf.q;
    const qpdf_data d = pdf.data();
    if (!pdf.Read(utf16ToUtf8(fileName)))
        throw PolishError(u"Nieczytelny plik PDF: " + fileName);
    std::vector<std::u16string> titles;
    const qpdf_oh outlines = q.oh_get_key(d, q.get_root(d), "/Outlines");
    // A file without an outline is no error and gives an empty list.
    if (!q.oh_is_dictionary(d, outlines))
        return titles;
    // A damaged chain that comes back to an entry it passed ends there.
    std::set<int> seen;
    // Follows /First and then /Next without entering children. A missing /Next yields a null
    // object, which is no dictionary and ends the loop. With object numbers 5, 6, 5 the second 5
    // is refused by seen, leaving two titles.
    for (qpdf_oh item = q.oh_get_key(d, outlines, "/First");
         q.oh_is_dictionary(d, item) && seen.insert(q.oh_get_object_id(d, item)).second;
         item = q.oh_get_key(d, item, "/Next")) {
        // An entry without a string title adds an empty one, so positions in the result still
        // match the outline.
        const qpdf_oh title = q.oh_get_key(d, item, "/Title");
        titles.push_back(q.oh_is_string(d, title) ? utf8ToUtf16(q.oh_get_utf8_value(d, title))
                                                  : std::u16string());
    }
    if (pdf.Failed())
        throw PolishError(u"Nieczytelny plik PDF: " + fileName);
    return titles;
}

std::vector<TPdfPageSize> ReadPdfPageSizes(const std::u16string& fileName) {
    PdfDocument pdf;
    const PdfLibraryEntries& q = pdf.q;
    const qpdf_data d = pdf.data();
    if (!pdf.Read(utf16ToUtf8(fileName)))
        throw PolishError(u"Nieczytelny plik PDF: " + fileName);
    std::vector<TPdfPageSize> sizes;
    const int count = q.get_num_pages(d);
    for (int i = 0; i < count; ++i) {
        // The media box may stand on the page or be inherited from the page tree above it.
        qpdf_oh node = q.get_page_n(d, static_cast<size_t>(i));
        qpdf_oh box = q.oh_get_key(d, node, "/MediaBox");
        // The limit of 64 steps ends the climb when damaged /Parent links run in a circle.
        for (int depth = 0; !q.oh_is_array(d, box) && depth < 64; ++depth) {
            node = q.oh_get_key(d, node, "/Parent");
            if (!q.oh_is_dictionary(d, node))
                break;
            box = q.oh_get_key(d, node, "/MediaBox");
        }
        // Without a box of four items the size stays 0 by 0, but is still added, so the index in
        // the result remains the page index.
        TPdfPageSize size;
        if (q.oh_is_array(d, box) && q.oh_get_array_n_items(d, box) == 4) {
            double v[4];
            for (int k = 0; k < 4; ++k) {
                const qpdf_oh n = q.oh_get_array_item(d, box, k);
                // An item that is not a number counts as 0.
                v[k] = q.oh_is_number(d, n) ? q.oh_get_numeric_value(d, n) : 0;
            }
            // The box holds two opposite corners, so [10 20 605 862] gives 595 by 842.
            size = {v[2] - v[0], v[3] - v[1]};
        }
        sizes.push_back(size);
    }
    if (pdf.Failed())
        throw PolishError(u"Nieczytelny plik PDF: " + fileName);
    return sizes;
}

} // namespace vimo::docwindow
