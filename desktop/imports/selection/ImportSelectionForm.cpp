/*
 * Lets the user pick a previous year's file and tick the data to take over, then hands the result
 * on as text. ReloadFile has the importer library turn the file into a tree of sections and items,
 * which SetZestawPIT keeps in FZestawPIT and shows as nodes. The person boxes and the file's
 * settlement kind set the first ticks, and StoreChecks writes the ticks into the tree when the
 * user confirms. HandOver builds the new set from that same tree, so it belongs after StoreChecks.
 * While code sets ticks itself, checkEvents_ keeps nodeChanged quiet.
 */
#include "desktop/imports/selection/ImportSelectionForm.h"

#include "base/program/UiServices.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace vimo::imports {

using namespace vimo::importer;
namespace fs = std::filesystem;

namespace {

constexpr int kDataRole = Qt::UserRole;
const char16_t* kCaption = u"Import z poprzedniego roku";

QString q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

std::u16string u(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<size_t>(s.size()));
}

// The library stays loaded for the rest of the run: every interface it handed out stays valid.
DynamicLibrary& keptLibrary(const std::string& path) {
    // The map is allocated and not deleted, so no destructor unloads a library when the program
    // ends. References into a std::map stay valid when more paths are added. A failed load is
    // tried again on the next call, and an empty path gives an entry that is not loaded.
    static auto* libraries = new std::map<std::string, DynamicLibrary>;
    auto& lib = (*libraries)[path];
    if (!lib.isLoaded() && !path.empty())
        lib.tryLoad(path);
    return lib;
}

// dladdr names the file that contains this very function, be it the program or a shared library. A
// name that is not absolute is dropped, since it would be resolved against the current directory.
std::string programModuleFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&programModuleFile), &info) && info.dli_fname &&
        info.dli_fname[0] == '/')
        return info.dli_fname;
    return {};
}

// The node stores the address as a number and holds no reference, so the object must be kept alive
// by its owner for as long as the node is used.
IInterface* nodeData(QTreeWidgetItem* node) {
    return reinterpret_cast<IInterface*>(node->data(0, kDataRole).value<quintptr>());
}

// A successful QueryInterface already counts a reference for the caller; attach takes it over
// without adding another. A null pointer or an unsupported interface gives an empty ComPtr. The
// iid must be that of T, because the void pointer is cast without a check.
template <class T> ComPtr<T> as(IInterface* p, const TGUID& iid) {
    void* r = nullptr;
    if (!p || p->QueryInterface(iid, &r) != S_OK)
        return {};
    return ComPtr<T>::attach(static_cast<T*>(r));
}

// Gives a fixed number of decimals with a comma: 1234.5 with 2 decimals is 1234,50.
std::u16string decimalText(long double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, v);
    std::u16string r = utf8ToUtf16(buf);
    for (auto& c : r)
        if (c == u'.')
            c = u',';
    return r;
}

// Up to 15 significant digits without trailing zeros: 2.50 gives 2,5, and a very large value comes
// out with an exponent.
std::u16string generalFloat(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    std::u16string r = utf8ToUtf16(buf);
    for (auto& c : r)
        if (c == u'.')
            c = u',';
    return r;
}

std::u16string dateText(double days) {
    // Day 25569 is 1 January 1970; the civil-date walk counts from 1 March of year 0.
    const auto z = static_cast<int64_t>(std::floor(days)) - 25569 + 719468;
    // An era is 400 years or 146097 days. Integer division cuts toward zero, so 146096 is taken
    // off first for negative days to round down. For day 25569, z is 719468, the era is 4 and doe
    // is 135080.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, which keeps the last day of a leap year in
    // its own year. In the example, 135080 - 92 + 3 - 0 is 134991, and yoe is 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so the leap day falls at the end of the year. In the example
    // doy is 306, which gives mp 10, day 1 and month 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year, as the counted year starts in March:
    // 369 + 1600 + 1 is 1970.
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
    return utf8ToUtf16(buf);
}

// The 2015 kind whose per-form interface the form supports; PIT-36 and PIT-37 share one, and
// the form's own report of its kind tells them apart.
int kindOfForm(dti::IDataTransferForm* form) {
    auto f = as<dti::IDataTransferForm_>(form, dti2015::IID_IDataTransferForm_);
    dti::TVimo v{};
    // The upper bound matters because the result is used as an index into VimoCaptions; -1 stands
    // for a form of no known kind.
    if (f && f->IPIT(&v) && static_cast<int>(v) < dti2015::kVimoCount)
        return static_cast<int>(v);
    return -1;
}

} // namespace

// The order is the order of search: first the folder of the module holding this code, then that of
// the running program. The same folder may come twice, and a link that cannot be read adds
// nothing.
std::vector<std::string> TImportSelectionForm::DefaultModuleFolders() {
    std::vector<std::string> folders;
    const auto module = programModuleFile();
    if (!module.empty())
        folders.push_back(fs::path(module).parent_path().string());
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        folders.push_back(exe.parent_path().string());
    return folders;
}

// The first absolute folder that holds the module wins. The error_code form of the check makes an
// unreadable folder count as one without the file, and an empty result means that no folder had
// it.
std::string TImportSelectionForm::FindNewImportModulePath(const std::vector<std::string>& folders) {
    for (const auto& folder : folders) {
        if (folder.empty() || folder.front() != '/')
            continue;
        const auto path = folder + "/" + kModuleFileName;
        std::error_code ec;
        if (fs::is_regular_file(path, ec))
            return path;
    }
    return {};
}

TImportSelectionForm::TImportSelectionForm(QWidget* owner, std::vector<std::string> folders)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Import z Vimo 2015 ZOQ"));
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    eFileName = new QLineEdit(this);
    eFileNameButton = new QPushButton(QStringLiteral("..."), this);
    fileRow->addWidget(eFileName);
    fileRow->addWidget(eFileNameButton);
    layout->addLayout(fileRow);
    auto* persons = new QHBoxLayout;
    cPodatnika = new QCheckBox(QStringLiteral("Podatnika"), this);
    cMalzonka = new QCheckBox(QStringLiteral("Małżonka"), this);
    persons->addWidget(cPodatnika);
    persons->addWidget(cMalzonka);
    persons->addStretch();
    layout->addLayout(persons);
    TreeView = new QTreeWidget(this);
    TreeView->setHeaderHidden(true);
    layout->addWidget(TreeView, 1);
    cRodzajRozliczenia = new QGroupBox(QStringLiteral("Rodzaj rozliczenia"), this);
    auto* kinds = new QGridLayout(cRodzajRozliczenia);
    cRodzajRozliczeniaItems = new QButtonGroup(this);
    const char* captions[] = {"&1. podatnika", "&2. osoby samotnie wych. dzieci",
                              "&3. małżonków razem", "&4. małżonków osobno"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(captions[i]), cRodzajRozliczenia);
        // The button ids 0 to 3 equal the kinds that GetRodzajRozliczeniaPIT returns, which
        // ShowSettlementKind relies on. A new caption must keep this order.
        cRodzajRozliczeniaItems->addButton(b, i);
        kinds->addWidget(b, i / 2, i % 2);
    }
    layout->addWidget(cRodzajRozliczenia);
    cZamiana = new QCheckBox(QStringLiteral("Zamień podatnik <=> małżonek"), this);
    cCreateNewZestaw = new QCheckBox(QStringLiteral("Tworz nowy zestaw formularzy"), this);
    cCreateNewZestaw->setChecked(true);
    layout->addWidget(cZamiana);
    layout->addWidget(cCreateNewZestaw);
    auto* buttons = new QHBoxLayout;
    bOK = new QPushButton(QStringLiteral("Importuj"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // The short delay lets the file dialog open from the event loop, after the call that started
    // the timer has returned.
    Timer1->setInterval(1);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(250);

    connect(eFileNameButton, &QPushButton::clicked, this, [this] { browse(); });
    // Each keystroke starts the 250 ms wait anew, so the file is read once typing pauses and not
    // for every half-written name.
    connect(eFileName, &QLineEdit::textChanged, this, [this] {
        Timer2->stop();
        Timer2->start();
    });
    connect(Timer1, &QTimer::timeout, this, [this] { browse(); });
    connect(Timer2, &QTimer::timeout, this, [this] { ReloadFile(); });
    // clicked comes from the user only, whereas setChecked in code does not raise it. Code that
    // ticks these boxes therefore calls ApplyPersonChecks itself.
    connect(cPodatnika, &QCheckBox::clicked, this, [this] { ApplyPersonChecks(); });
    connect(cMalzonka, &QCheckBox::clicked, this, [this] { ApplyPersonChecks(); });
    connect(cRodzajRozliczeniaItems, &QButtonGroup::idClicked, this,
            [this](int) { cZamiana->setEnabled(true); });
    connect(cCreateNewZestaw, &QCheckBox::clicked, this, [this] {
        cZamiana->setEnabled(true);
        UpdateCheckBoxes();
    });
    // Unlike clicked, itemChanged is raised by changes from code too, which is why nodeChanged
    // looks at checkEvents_.
    connect(TreeView, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* node, int) { nodeChanged(node); });
    connect(bOK, &QPushButton::clicked, this, [this] {
        // The ticks must be in the tree before accept closes the dialog, since HandOver works from
        // the tree and not from the nodes.
        StoreChecks();
        accept();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate(folders);
    UpdateCheckBoxes();
}

// TreeView is a child widget and would outlive FZestawPIT, as members are destroyed before the
// QDialog base. Clearing it here removes the nodes while the objects they point to still exist.
TImportSelectionForm::~TImportSelectionForm() {
    TreeView->clear();
}

// A missing module or export is reported but leaves the dialog usable. ReloadFile reads nothing
// while ImportOldVimoZOQ is null, and HandOver returns false without CreateNewVimoZOQ.
void TImportSelectionForm::FormCreate(const std::vector<std::string>& folders) {
    const auto path = FindNewImportModulePath(folders);
    auto& lib = keptLibrary(path);
    if (!lib.isLoaded()) {
        uiServices().message(kCaption, u"Nie odnaleziono modułu: libImportVimoZOQ15_16.so.",
                             UiServices::Icon::Error);
        return;
    }
    ImportOldVimoZOQ = lib.find<TImportOldVimoZOQ>("ImportOldVimoZOQ");
    CreateNewVimoZOQ = lib.find<TCreateNewVimoZOQ>("CreateNewVimoZOQ");
    if (!ImportOldVimoZOQ || !CreateNewVimoZOQ)
        uiServices().message(kCaption, u"Moduł libImportVimoZOQ15_16.so jest uszkodzony.",
                             UiServices::Icon::Error);
}

// The year has to be stored first, because the browse started by the timer builds its file filter
// from it.
void TImportSelectionForm::SetRokImportu(uint16_t year) {
    FRokImportu = year;
    Timer1->start();
}

std::u16string TImportSelectionForm::FileName() const {
    return u(eFileName->text());
}

// An unchanged name is not read again. setText raises textChanged and so starts Timer2, but
// ReloadFile stops it at once, which keeps the file from being read twice.
void TImportSelectionForm::SetFileName(const std::u16string& name) {
    if (name == FileName())
        return;
    eFileName->setText(q(name));
    ReloadFile();
}

// Stopping Timer1 keeps a click on the button from being followed by a second dialog. For 2015 the
// filter is Vimo2015|*.Vimo2015NG. OnFileNameChange is called even when the user cancels and the
// name stays as it was.
void TImportSelectionForm::browse() {
    Timer1->stop();
    const auto year = utf8ToUtf16(std::to_string(FRokImportu));
    FileDialogRequest request;
    request.filter = u"Vimo" + year + u"|*.Vimo" + year + u"NG";
    const auto files = uiServices().openFiles(request);
    if (!files.empty())
        SetFileName(files.front());
    if (OnFileNameChange)
        OnFileNameChange(*this);
}

// An empty name or a path that is no regular file gives an empty tree without a message, so a
// half-typed name just clears the view.
void TImportSelectionForm::ReloadFile() {
    Timer2->stop();
    const auto name = FileName();
    std::error_code ec;
    ComPtr<IImportZestawPITOld> tree;
    std::u16string problem;
    if (ImportOldVimoZOQ && !name.empty() && fs::is_regular_file(utf16ToUtf8(name), ec)) {
        IImportZestawPITOld* out = nullptr;
        BSTR error = nullptr;
        ImportOldVimoZOQ(&out, BstrHolder(name).get(), &error);
        // The holder takes over the error text and frees it; attach does the same for the tree's
        // reference.
        const BstrHolder errorText(error);
        tree = ComPtr<IImportZestawPITOld>::attach(out);
        // A file the importer cannot read (another year's, damaged): said once per name, the
        // window stays for another file. A file read with gaps (a damaged block, field lines
        // left out) gives its tree and says what was not read.
        if (!tree)
            problem = errorText.view().empty() ? u"Nie udało się odczytać danych z pliku: " + name
                                               : std::u16string(errorText.view());
        else
            problem = errorText.view();
    }
    // The view is brought up to date before any message appears, so the window behind it already
    // matches the file.
    SetZestawPIT(tree);
    if (problem.empty()) {
        // Forgetting the name after a clean read lets the same file be reported again if it fails
        // later.
        FReportedFile.clear();
    } else if (name != FReportedFile) {
        FReportedFile = name;
        uiServices().message(kCaption, problem);
    }
}

// The order matters: BuildTree makes the nodes, UpdateCheckBoxes enables the boxes by the file's
// kind, and ShowSettlementKind ticks them only if they are enabled before applying the ticks to
// the nodes.
void TImportSelectionForm::SetZestawPIT(ComPtr<IImportZestawPITOld> tree) {
    FZestawPIT = std::move(tree);
    BuildTree();
    UpdateCheckBoxes();
    ApplyPersonChecks();
    ShowSettlementKind();
}

// Shifts the button ids 0 to 3 to the kinds 1 to 4, which leaves 0 for no choice; checkedId is -1
// then.
uint8_t TImportSelectionForm::RodzajRozliczeniaNew() const {
    const int id = cRodzajRozliczeniaItems->checkedId();
    return id < 0 ? 0 : static_cast<uint8_t>(id + 1);
}

// Both branches give the kind counted from 1, with 0 for unknown. An exchange of the persons turns
// a chosen 1 or 2 into 4, while 3 and 4 stay, as they already cover both.
uint8_t TImportSelectionForm::NewSetKind() const {
    if (!cCreateNewZestaw->isChecked()) {
        const uint8_t kind = RodzajRozliczeniaNew();
        return cZamiana->isChecked() && (kind == 1 || kind == 2) ? 4 : kind;
    }
    return FZestawPIT ? static_cast<uint8_t>(FZestawPIT->GetRodzajRozliczeniaPIT() + 1) : 0;
}

bool TImportSelectionForm::HandOver(
    dti::CreateDataTransferSetFn createSet, std::u16string& documents, std::u16string& extra,
    const std::function<ComPtr<dti::IDataTransferSet>(dti::IDataTransferSet*)>& convert) {
    // Cleared first, so an early return does not leave the caller with texts of a former run.
    documents.clear();
    extra.clear();
    if (!FZestawPIT || !CreateNewVimoZOQ || !createSet)
        return false;
    auto set = ComPtr<dti::IDataTransferSet>::attach(createSet(NewSetKind()));
    if (!set)
        return false;
    IZestawNewZOQ* out = nullptr;
    // The importer gets the tree, the exchange flag and the empty set of the wanted kind; its
    // result object is needed again below to write the set out as text.
    CreateNewVimoZOQ(&out, FZestawPIT.get(), cZamiana->isChecked(), set.get());
    auto result = ComPtr<IZestawNewZOQ>::attach(out);
    if (!result)
        return false;
    // The caller may put another set in place of this one. The result object then writes out the
    // converted set, and an empty answer ends the hand-over.
    if (convert) {
        set = convert(set.get());
        if (!set)
            return false;
    }
    BSTR text = nullptr;
    result->TransferZestawNewToVimoZOQString(set.get(), &text);
    // The temporary holder frees the text at the end of this statement, so it is copied into a
    // string here.
    const std::u16string all(BstrHolder(text).view());
    const auto marker = all.find(u"[EXTDATA]");
    // Without a marker the position is npos and substr returns the whole text. With one,
    // A[EXTDATA]B is split into A and B; the 9 below is the length of the marker.
    documents = all.substr(0, marker);
    if (marker != std::u16string::npos)
        extra = all.substr(marker + 9);
    return !documents.empty();
}

// ---- the tree ------------------------------------------------------------------------------

void TImportSelectionForm::BuildTree() {
    // The former value is put back at the end instead of a plain true, so a caller that has
    // silenced the events keeps them silent.
    const bool events = checkEvents_;
    checkEvents_ = false;
    TreeView->setUpdatesEnabled(false);
    TreeView->clear();
    if (FZestawPIT)
        for (int32_t i = 0; i < FZestawPIT->FormSectionCount(); ++i) {
            // The ComPtr gives up its reference at the end of each round, while the node keeps the
            // bare address; the objects have to live on through FZestawPIT.
            auto form = ComPtr<IImportFormSection>::attach(FZestawPIT->GetFormSection(i));
            if (form)
                addFormNode(form.get(), nullptr);
        }
    TreeView->setUpdatesEnabled(true);
    checkEvents_ = events;
}

// Adds a form with its sections and then its child forms, calling itself for each. Empty child
// forms are left out, whereas a top-level form gets its node in any case.
QTreeWidgetItem* TImportSelectionForm::addFormNode(IImportFormSection* form,
                                                   QTreeWidgetItem* parent) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
    node->setText(0, q(BstrHolder(form->GetCaption()).view()));
    // The cast to IInterface has to come first, because nodeData turns the number back into
    // exactly that type.
    node->setData(0, kDataRole,
                  QVariant::fromValue(reinterpret_cast<quintptr>(static_cast<IInterface*>(form))));
    // Qt draws a check box only for an item whose check state has been set, so this is needed even
    // for an unticked node.
    node->setCheckState(0, Qt::Unchecked);
    auto old = as<IImportFormSectionOld>(form, IID_IImportFormSectionOld);
    const int32_t count = form->DataSectionCount();
    auto first = count > 0 ? ComPtr<IImportDataSection>::attach(form->GetDataSection(0)) : nullptr;
    // A lone section without a caption would show as a blank node, so it is added in flat mode
    // under the caption Dane.
    if (count == 1 && first && BstrHolder(first->GetCaption()).view().empty())
        addSection(first.get(), old.get(), node, true);
    else
        for (int32_t i = 0; i < count; ++i) {
            auto s = ComPtr<IImportDataSection>::attach(form->GetDataSection(i));
            if (s && !s->IsEmpty())
                addSection(s.get(), old.get(), node, false);
        }
    for (int32_t i = 0; i < form->FormSectionCount(); ++i) {
        auto child = ComPtr<IImportFormSection>::attach(form->GetFormSection(i));
        if (child && !child->IsEmpty())
            addFormNode(child.get(), node);
    }
    return node;
}

// In flat mode an empty section is dropped here, and items marked as hidden are shown; otherwise
// they are left out. A hidden section is skipped in both modes.
void TImportSelectionForm::addSection(IImportDataSection* section, IImportFormSectionOld* form,
                                      QTreeWidgetItem* parent, bool flat) {
    if (section->IsHide() || (flat && section->IsEmpty()))
        return;
    auto* node = new QTreeWidgetItem(parent);
    node->setText(0, flat ? QStringLiteral("Dane") : q(BstrHolder(section->GetCaption()).view()));
    node->setData(
        0, kDataRole,
        QVariant::fromValue(reinterpret_cast<quintptr>(static_cast<IInterface*>(section))));
    node->setCheckState(0, Qt::Unchecked);
    for (int32_t i = 0; i < section->ItemCount(); ++i) {
        auto item = ComPtr<IImportDataSectionItem>::attach(section->GetItems(i));
        if (!item || item->IsEmpty() || (!flat && item->GetHide()))
            continue;
        auto* leaf = new QTreeWidgetItem(node);
        leaf->setText(0, q(ItemText(item.get(), form)));
        leaf->setData(
            0, kDataRole,
            QVariant::fromValue(reinterpret_cast<quintptr>(static_cast<IInterface*>(item.get()))));
        leaf->setCheckState(0, Qt::Unchecked);
    }
}

// Builds the text symbol+symbol=value for an item that may join several fields. The names come
// from all the fields present, the value only from those that are not empty.
std::u16string TImportSelectionForm::ItemText(IImportDataSectionItem* item,
                                              IImportFormSectionOld* form) {
    std::u16string names;
    auto mainForm = form ? ComPtr<dti::IDataTransferForm>::attach(form->GetMainForm()) : nullptr;
    const int formKind = form ? form->GetPIT() : -1;
    std::vector<ComPtr<dti::IDataTransferItem>> fields;
    for (int32_t j = 0; j < item->ItemsCount(); ++j)
        fields.push_back(ComPtr<dti::IDataTransferItem>::attach(item->GetItem(j)));
    for (const auto& f : fields) {
        if (!f)
            continue;
        if (!names.empty())
            names += u"+";
        std::u16string symbol(BstrHolder(f->GetSymbol()).view());
        auto fieldForm = ComPtr<dti::IDataTransferForm>::attach(f->GetMainForm());
        // A field of another form gets that form's caption and a colon before its symbol. Forms
        // whose captions are equal are not told apart, and the range of formKind is tested before
        // it serves as an index.
        if (fieldForm.get() != mainForm.get()) {
            const int k = kindOfForm(fieldForm.get());
            if (k >= 0 &&
                (formKind < 0 || formKind >= dti2015::kVimoCount ||
                 std::u16string_view(dti2015::VimoCaptions[k]) != dti2015::VimoCaptions[formKind]))
                symbol = std::u16string(dti2015::VimoCaptions[k]) + u":" + symbol;
        }
        names += symbol;
    }
    bool any = false;
    dti::TDataTransferType type = dti::dtt_Text;
    std::u16string text;
    int64_t whole = 0, curr = 0;
    long double real = 0;
    double date = 0;
    dti::TSetOfByte bits;
    bool yes = false;
    for (const auto& f : fields) {
        if (!f || f->GetIsEmpty())
            continue;
        if (!any) {
            any = true;
            // The first field with a value sets the type. Later fields of another type add nothing
            // to the value, though their symbols stay in the names.
            type = f->DataType();
        } else if (f->DataType() != type)
            continue;
        switch (type) {
        case dti::dtt_Text:
            // Texts are joined without a separator, and numbers are added up.
            text += BstrHolder(f->GetAsString()).view();
            break;
        case dti::dtt_Integer:
            whole += f->GetAsInt();
            break;
        case dti::dtt_Float:
            real += f->GetAsFloat();
            break;
        case dti::dtt_Currency:
            curr += f->GetAsCurr();
            break;
        case dti::dtt_DateTime:
            date += f->GetAsDate();
            break;
        case dti::dtt_Bits: {
            const auto more = f->GetAsBits();
            // Sets of bits are united, so a bit set in one of the fields is set in the result.
            for (size_t b = 0; b < sizeof bits.bytes; ++b)
                bits.bytes[b] = static_cast<uint8_t>(bits.bytes[b] | more.bytes[b]);
            break;
        }
        case dti::dtt_Bool:
            yes = yes || f->GetAsBool();
            break;
        }
    }
    // With no value at all the text ends at the equals sign, which differs from a sum of zero.
    if (!any)
        return names + u"=";
    std::u16string value;
    switch (type) {
    case dti::dtt_Text:
        value = text;
        break;
    case dti::dtt_Integer:
        value = utf8ToUtf16(std::to_string(whole));
        break;
    case dti::dtt_Float:
        value = generalFloat(real);
        break;
    case dti::dtt_Currency:
        // Currency is summed in whole ten-thousandths and divided only here, so no rounding builds
        // up: 12345600 gives 1234,56.
        value = decimalText(static_cast<long double>(curr) / 10000.0L, 2);
        break;
    case dti::dtt_DateTime:
        value = dateText(date);
        break;
    case dti::dtt_Bits: {
        // The text runs from bit 0 to the highest bit set: bits 0 and 2 give 101. An empty set
        // gives 00, and the second loop does not run as highest is -1.
        int highest = -1;
        for (int b = 0; b < 256; ++b)
            if (bits.contains(b))
                highest = b;
        if (highest < 0)
            value = u"00";
        for (int b = 0; b <= highest; ++b)
            value += bits.contains(b) ? u'1' : u'0';
        break;
    }
    case dti::dtt_Bool:
        value = yes ? u"-1" : u"0";
        break;
    }
    return names + u"=" + value;
}

// ---- checks --------------------------------------------------------------------------------

void TImportSelectionForm::forEachNode(const std::function<void(QTreeWidgetItem*)>& f) {
    // Visits a node before its children. The walk is a std::function because a lambda held in auto
    // cannot call itself by name; it captures by reference and is not used after this call.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        f(n);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        walk(TreeView->topLevelItem(i));
}

void TImportSelectionForm::setCheck(QTreeWidgetItem* node, bool checked) {
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Sets each node's tick anew from the two person boxes and so overwrites ticks made by hand. Data
// of both persons is ticked by either box: with only cPodatnika on, just the spouse's own data
// stays off.
void TImportSelectionForm::ApplyPersonChecks() {
    const bool P = cPodatnika->isChecked();
    const bool M = cMalzonka->isChecked();
    const bool events = checkEvents_;
    checkEvents_ = false;
    forEachNode([&](QTreeWidgetItem* node) {
        IInterface* data = nodeData(node);
        // The node does not record what it points to, so the object is asked for each interface in
        // turn. StoreChecks asks in the same order.
        if (auto item = as<IImportDataSectionItem>(data, IID_IImportDataSectionItem)) {
            const auto k = item->KogoDane();
            setCheck(node,
                     !item->IsEmpty() && ((P && k != ikd_malzonka) || (M && k != ikd_podatnika)));
        } else if (auto form = as<IImportFormSectionOld>(data, IID_IImportFormSectionOld)) {
            const auto k = form->KogoFormularz();
            setCheck(node, (P && k != ikf_malzonka) || (M && k != ikf_podatnika));
        } else if (auto section = as<IImportDataSection>(data, IID_IImportDataSection)) {
            const auto k = section->KogoDane();
            setCheck(node, (P && k != ikd_malzonka) || (M && k != ikd_podatnika));
        }
    });
    checkEvents_ = events;
}

// Ticking a node ticks its ancestors, so ticked data does not sit under an unticked form.
// Unticking changes nothing else, and children are left alone in both cases.
void TImportSelectionForm::nodeChanged(QTreeWidgetItem* node) {
    if (!checkEvents_ || node->checkState(0) != Qt::Checked)
        return;
    // setCheck raises itemChanged again, which would call this method for each parent. The flag is
    // known to be true here, so setting it back to true is enough.
    checkEvents_ = false;
    for (auto* p = node->parent(); p; p = p->parent())
        if (p->checkState(0) != Qt::Checked)
            setCheck(p, true);
    checkEvents_ = true;
}

void TImportSelectionForm::StoreChecks() {
    forEachNode([&](QTreeWidgetItem* node) {
        IInterface* data = nodeData(node);
        const uint8_t checked = node->checkState(0) == Qt::Checked;
        if (auto item = as<IImportDataSectionItem>(data, IID_IImportDataSectionItem))
            item->SetChecked(checked);
        else if (auto form = as<IImportFormSectionOld>(data, IID_IImportFormSectionOld))
            form->SetChecked(checked);
        else if (auto section = as<IImportDataSection>(data, IID_IImportDataSection))
            section->SetChecked(checked);
    });
}

void TImportSelectionForm::UpdateCheckBoxes() {
    if (FZestawPIT) {
        const auto kind = FZestawPIT->GetRodzajRozliczeniaPIT();
        // These kinds concern one person, so the spouse's box is disabled; the exchange box keeps
        // its state.
        if (kind == rrp_podatnika || kind == rrp_osobySamotnieWychDzieci) {
            cPodatnika->setEnabled(true);
            cMalzonka->setEnabled(false);
        } else {
            cPodatnika->setEnabled(true);
            cMalzonka->setEnabled(true);
            cZamiana->setEnabled(true);
        }
    } else {
        cPodatnika->setEnabled(false);
        cMalzonka->setEnabled(false);
        if (cCreateNewZestaw->isChecked())
            cZamiana->setEnabled(false);
    }
    // A disabled box is unticked as well, so ApplyPersonChecks and NewSetKind can read isChecked
    // without asking whether the box is enabled.
    for (QCheckBox* box : {cPodatnika, cMalzonka, cZamiana})
        if (!box->isEnabled())
            box->setChecked(false);
    cRodzajRozliczenia->setEnabled(cCreateNewZestaw->isChecked());
}

void TImportSelectionForm::ShowSettlementKind() {
    if (!FZestawPIT) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // while the buttons are cleared.
        cRodzajRozliczeniaItems->setExclusive(false);
        for (auto* b : cRodzajRozliczeniaItems->buttons())
            b->setChecked(false);
        cRodzajRozliczeniaItems->setExclusive(true);
        return;
    }
    const int kind = FZestawPIT->GetRodzajRozliczeniaPIT();
    // A kind without a button gives null and leaves the present choice as it is.
    if (auto* b = cRodzajRozliczeniaItems->button(kind))
        b->setChecked(true);
    if (cPodatnika->isEnabled()) {
        cPodatnika->setChecked(true);
        // Kinds 2 and 3 are the two for married couples, so the spouse's data is ticked as well.
        if (kind >= 2)
            cMalzonka->setChecked(true);
    }
    ApplyPersonChecks();
}

} // namespace vimo::imports
