/*
 * Shows a default public-benefit organisation on the start panel, opens its description or the
 * chooser, and answers links of the HTML information panel. InstallPITWindowOPP hooks this into
 * the calculators, the form modules and the window's commands. The first timer tick and
 * MakeWidgets can come in either order: the tick keeps the name in FDefaultName, and whichever
 * comes second puts it on screen. A generated list page travels through FListPage: a link fills
 * it, the HTML frame is told to open the page, and the frame's stream request gets the stored
 * text.
 */
#include "desktop/app/window/PITWindowOPP.h"

#include "base/containers/MemFileBuffer.h"
#include "base/program/UiServices.h"
#include "base/settings/PathNames.h"
#include "desktop/app/opppanel/OPPPanelLinks.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/imports/opp/OPPDraw.h"
#include "desktop/imports/opp/window/SpisOPPForm.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vimo::app {
namespace {

// Keep this in lower case: the stream handler in ShowInfoTop compares it with a lower-cased file
// name.
constexpr std::u16string_view kListPageName = u"spisopp.html";

// The calculators' view of the program's register.
class TProgramOPPRegister final : public calc::IOPPRegister {
public:
    std::u16string GetOPPNameByKRS(std::u16string_view krs) override {
        // The vimo:: qualifier is needed: the bare name would find this method first, not the free
        // function.
        return vimo::GetOPPNameByKRS(krs);
    }
    std::u16string DrawRandomOPPKRS() override { return vimo::DrawRandomOPPKRS(); }
};

// The form modules' chooser of the OPP fields: the register's chooser over the document
// window the field belongs to. A missing register is said in one message.
class TProgramOPPChooser final : public calc::modules::IOPPChooser {
public:
    bool ChooseOPP(void* owner, std::u16string& name, std::u16string& krs) override {
        // The document window hands itself as the owner.
        auto* frame = static_cast<docwindow::TFrame_FormulWindow*>(owner);
        // The cast above is unchecked, so the void pointer must have been made from a
        // TFrame_FormulWindow pointer and not from one of its bases.
        return vimo::ChooseOPP(frame, name, krs);
    }
};

// Pages of the archives are UTF-8; an older page may be Windows-1250.
std::u16string PageText(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    const std::u16string utf8 = utf8ToUtf16(bytes);
    // Bytes that are not valid UTF-8 do not survive the way there and back. A lone 0xB9, "ą" in
    // Windows-1250, comes back different, so the whole page is read as Windows-1250; plain ASCII
    // passes as UTF-8.
    return utf16ToUtf8(utf8) == bytes ? utf8 : cp1250ToUtf16(bytes);
}

// The box layout (at any depth under layout) that holds the widget.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget* widget) {
    // Items that are widgets or spacers give a null layout, so the recursion below ends here for
    // them.
    if (!layout)
        return nullptr;
    // indexOf sees direct items alone, hence the recursion. A widget held by a layout that is not
    // a box gives null and ends the search in that branch.
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = LayoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

} // namespace

void OpenTextHTAByKRS(std::u16string_view krs, QWidget* parent, bool modal) {
    // Held in an optional because the register is built inside the try block but used after it.
    std::optional<TSpisOPP> spis;
    try {
        spis.emplace(TSpisOPP::FromChooserRegister(u"", false));
    } catch (const PolishError& e) {
        QMessageBox::warning(parent, QStringLiteral("UWAGA !"), ToQString(e.text()));
        return;
    }
    const int index = spis->IndexByKRS(krs);
    if (index < 0)
        return;
    // An archive already in the file store serves; else the OPP library's, copied into the
    // store; else the one in the register's folder.
    std::u16string archive = spis->DajNazweHTA(index);
    if (archive.empty())
        return;
    // The copy is tried when the store lacks the archive. After either success the bare name is
    // enough to open it; a file in the register's folder needs the full path made below.
    if (!GetMemFile(archive) && !spis->CopyHTAToMemFile(krs)) {
        if (!spis->HTAExists(krs))
            return;
        archive = utf8ToUtf16(OPPRegisterFolder() + "/") + archive;
    }
    TForm_HTML* form = ShowHTMLForm(parent, archive, u"index.html", u"", false, false, true, u"");
    // exec() returns when the window is closed, so a modal call blocks the caller until then.
    if (form && modal)
        form->exec();
}

// The hooks set here capture this, which is one reason the class cannot be copied. They can be
// replaced after construction, as the methods call through them.
TPITWindowOPPPanel::TPITWindowOPPPanel(TForm_PITWindow& window)
    : Timer1(std::make_unique<widgets::TTickTimer>(100)), FWindow(window) {
    NameByKRS = [](std::u16string_view krs) { return calc::GetOPPNameByKRS(krs); };
    Register = [] { return TSpisOPP::FromProgramRegister(u"", false); };
    ShowChooser = [this](std::u16string_view krs, bool recommended) {
        ShowOPPList(&FWindow, krs, recommended);
    };
    OpenDescription = [this](std::u16string_view krs) { OpenTextHTAByKRS(krs, &FWindow, true); };
    ReadInfoTopPage = [this](std::u16string_view file) {
        return l_InfoTop ? PageText(l_InfoTop->RequestStream(std::u16string(file)))
                         : std::u16string();
    };
    // The page text passed in is ignored: opening the page by name makes the frame ask
    // OnStreamRequest, which serves FListPage. FListPage must therefore be filled before this is
    // called.
    ShowListPage = [this](const std::u16string&) {
        if (l_InfoTop)
            l_InfoTop->OpenHTML(nullptr, l_InfoTop->HTAFileName(), kListPageName, u"", u"");
    };

    Timer1->OnTimer = [this] {
        // Stopped before the work starts, so a further tick cannot run it again.
        Timer1->Stop();
        Timer1Timer();
    };
    Timer1->Start();
}

// Defined here because the header merely forward-declares TTickTimer, and unique_ptr needs the
// complete type to delete it. The widgets belong to their Qt parents.
TPITWindowOPPPanel::~TPITWindowOPPPanel() = default;

void TPITWindowOPPPanel::MakeWidgets(QWidget* panel) {
    // s_WybranaOPP doubles as the mark that the widgets exist, so a repeated call makes no second
    // set.
    if (s_WybranaOPP || !panel)
        return;
    s_WybranaOPP = new QFrame(panel);
    s_WybranaOPP->setObjectName(QStringLiteral("s_WybranaOPP"));
    s_WybranaOPP->setFrameShape(QFrame::StyledPanel);
    auto* chosen = new QHBoxLayout(s_WybranaOPP);
    im_WybranaOPP = new QPushButton(QStringLiteral("1%"), s_WybranaOPP);
    im_WybranaOPP->setObjectName(QStringLiteral("im_WybranaOPP"));
    im_WybranaOPP->setFlat(true);
    im_WybranaOPP->setCursor(Qt::PointingHandCursor);
    im_WybranaOPP->setStyleSheet(
        QStringLiteral("QPushButton { font-size: 20px; font-weight: bold; color: #b00000; }"));
    l_NazwaOPP = new QLabel(s_WybranaOPP);
    l_NazwaOPP->setObjectName(QStringLiteral("l_NazwaOPP"));
    l_NazwaOPP->setWordWrap(true);
    chosen->addWidget(im_WybranaOPP);
    chosen->addWidget(l_NazwaOPP, 1);
    s_WybranaOPP->hide();
    l_NazwaOPP->hide();
    // The frame is the connection's context, so the connection ends when the frame is destroyed.
    QObject::connect(im_WybranaOPP, &QPushButton::clicked, s_WybranaOPP,
                     [this] { ShowDefaultOPPInfo(); });
    s_SpisOpp = new QFrame(panel);
    s_SpisOpp->setObjectName(QStringLiteral("s_SpisOpp"));
    s_SpisOpp->setFrameShape(QFrame::HLine);
    s_SpisOpp->hide();
    // In the column of the organisation links, above them.
    QWidget* info = startLink("l_InformacjeOPP");
    // startLink searches the panel that the window reports as made, so the window must already
    // report it here. Without the link or a box layout around it, the new frames stay children of
    // the panel but in no layout.
    if (QBoxLayout* column = info ? LayoutHolding(panel->layout(), info) : nullptr) {
        // Inserting at the link's own index pushes the link down: with the link at 3, the frame
        // takes 3 and the link becomes 4.
        column->insertWidget(column->indexOf(info), s_WybranaOPP);
        column->addWidget(s_SpisOpp);
    }
    s_WybranaOPP->setMaximumWidth(420);
    // The first tick came before the start panel was made.
    if (FDefaultNamed)
        showDefaultName();
}

QWidget* TPITWindowOPPPanel::startLink(const char* name) const {
    QWidget* panel = FWindow.MadeStartPanel();
    return panel ? panel->findChild<QWidget*>(QString::fromUtf8(name)) : nullptr;
}

std::u16string TPITWindowOPPPanel::DefaultOPPKRS() const {
    return calc::OPPDesignation().DefaultKRS;
}

void TPITWindowOPPPanel::Timer1Timer() {
    // An edition with its own information panel shows no organisation of ours.
    if (FWindow.InfoTopShown())
        return;
    if (DefaultOPPKRS().empty())
        calc::DrawDefaultOPPKRS();
    // The KRS is read again, since the draw above may just have set it. It can still be empty.
    FDefaultName = NameByKRS(DefaultOPPKRS());
    // Set even for an empty name: it records that the tick has done its work, not that an
    // organisation was found.
    FDefaultNamed = true;
    showDefaultName();
}

void TPITWindowOPPPanel::showDefaultName() {
    // No label yet means the tick came first; MakeWidgets calls this again once the label exists.
    if (!l_NazwaOPP)
        return;
    l_NazwaOPP->setText(ToQString(FDefaultName));
    // With an empty name the widgets are left as they are, which for the new frames means hidden.
    if (FDefaultName.empty())
        return;
    for (QWidget* w :
         {static_cast<QWidget*>(l_NazwaOPP), static_cast<QWidget*>(s_WybranaOPP),
          startLink("l_InformacjeOPP"), startLink("l_SpisOpp"), static_cast<QWidget*>(s_SpisOpp)})
        if (w)
            w->show();
}

void TPITWindowOPPPanel::ShowDefaultOPPInfo() {
    const std::u16string krs = DefaultOPPKRS();
    if (krs.empty()) {
        uiServices().message(u16("Polecana Organizacja Pożytku Publicznego"),
                             u16("Program nie poleca teraz żadnej organizacji: spis organizacji "
                                 "pożytku publicznego nie jest zainstalowany albo nie wskazuje "
                                 "żadnej z nich.\n\nOrganizację, której chcesz przekazać 1% "
                                 "podatku, wybierzesz w zeznaniu, w polu numeru KRS."));
        return;
    }
    ShowChooser(krs, true);
}

void TPITWindowOPPPanel::ExplainOnePercent() {
    uiServices().message(
        u16("Przekazanie 1% podatku"),
        u16("Aby przekazać 1% podatku organizacji pożytku publicznego, wpisz w zeznaniu, w części "
            "\"Wniosek o przekazanie 1% podatku należnego\", numer KRS organizacji (kliknij to "
            "pole, aby wybrać organizację ze spisu). Kwotę program oblicza sam, a przekazuje ją "
            "urząd skarbowy: nie trzeba robić przelewu.\n\nMożesz też podać cel szczegółowy i "
            "zgodzić się na przekazanie organizacji swoich danych."));
}

void TPITWindowOPPPanel::l_SpisOppClick() {
    ShowChooser(u"", false);
}

// Returning false hands the link back to the HTML frame; true means that nothing more is to be
// done with it.
bool TPITWindowOPPPanel::InfoTopLinkClick(const std::u16string& url) {
    const TInfoTopLink link = ClassifyInfoTopLink(url);
    switch (link.kind) {
    case TInfoTopLink::Kind::Description:
        OpenDescription(link.krs);
        return true;
    case TInfoTopLink::Kind::List:
        l_SpisOppClick();
        return true;
    case TInfoTopLink::Kind::MakeList: {
        const std::u16string page = ReadInfoTopPage(link.file);
        try {
            // Register() can throw PolishError when the register cannot be read. The page text was
            // read before the try, so the handler can fill the same text from an empty register.
            FListPage = FillOPPListPage(page, Register(), link.count);
        } catch (const PolishError&) {
            // Without a register the page keeps its place holder's neighbours only.
            FListPage = FillOPPListPage(page, TSpisOPP({}, u"", false), link.count);
        }
        ShowListPage(FListPage);
        return true;
    }
    case TInfoTopLink::Kind::Other:
        break;
    }
    // Pages of the archive and the program's commands follow the panel's own rule; of the rest
    // only web and mail links are opened, and nothing else reaches the desktop.
    const QString scheme = QUrl(ToQString(url)).scheme().toLower();
    // "index.html" has no scheme and goes back to the frame, as does a "cmd:" link; an "https:"
    // link goes on to OpenWebLink.
    if (scheme.isEmpty() || scheme == QLatin1String("cmd"))
        return false;
    OpenWebLink(ToQString(url));
    return true;
}

void TPITWindowOPPPanel::ShowInfoTop() {
    QWidget* panel = FWindow.MadeStartPanel();
    // The frame is made once; later calls, and calls before the start panel exists, do nothing.
    if (l_InfoTop || !panel)
        return;
    l_InfoTop = new TFrame_HTML(panel);
    l_InfoTop->setObjectName(QStringLiteral("l_InfoTop"));
    l_InfoTop->SetNoToolbar(true);
    // Both handlers are set before OpenHTML below, so they are in place for the first page too.
    l_InfoTop->OnLinkClick = [this](const std::u16string& url, const std::u16string&) {
        return InfoTopLinkClick(url);
    };
    l_InfoTop->OnStreamRequest = [this](const std::u16string& url, std::string& stream) {
        // Any other page is declined, and so is the list page until a MakeList link has filled
        // FListPage.
        if (toLowerPl(FileNameOf(url)) != kListPageName || FListPage.empty())
            return false;
        // Marked as UTF-8: a page without the mark is read as Windows-1250.
        stream = "\xEF\xBB\xBF" + utf16ToUtf8(FListPage);
        return true;
    };
    // Second place in the column, with stretch 1 so that the frame takes the spare height.
    if (auto* layout = qobject_cast<QVBoxLayout*>(panel->layout()))
        layout->insertWidget(1, l_InfoTop, 1);
    try {
        l_InfoTop->OpenHTML(nullptr, u"infoTop.hta", u"index.html", u"", u"");
    } catch (const std::exception&) {
        // A damaged archive leaves the panel empty; the start panel goes on working.
    }
}

void InstallPITWindowOPP() {
    // Static because the calculators are handed a plain pointer, which must stay valid after this
    // function returns; the same holds for the chooser below.
    static TProgramOPPRegister programRegister;
    calc::SetOPPRegister(&programRegister);
    static TProgramOPPChooser programChooser;
    calc::modules::SetOPPChooser(&programChooser);
    OpenHTAHandler() = [](QWidget* owner, std::u16string_view krs) {
        OpenTextHTAByKRS(krs, owner, true);
    };
    TPITWindowHooks& hooks = PITWindowHooks();
    // A command that matches neither name opens the list, so a new command needs its own branch
    // before the last else.
    hooks.OPPCommand = [](TForm_PITWindow* window, std::u16string_view command) {
        if (!window || !window->OPPPanel())
            return;
        if (command == u"ShowDefaultOPPInfo")
            window->OPPPanel()->ShowDefaultOPPInfo();
        else if (command == u"ExplainOnePercent")
            window->OPPPanel()->ExplainOnePercent();
        else
            window->OPPPanel()->l_SpisOppClick();
    };
    hooks.ShowInfoTop = [](TForm_PITWindow* window) {
        if (window && window->OPPPanel())
            window->OPPPanel()->ShowInfoTop();
    };
}

} // namespace vimo::app
