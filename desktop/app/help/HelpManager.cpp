/*
 * Gives windows, their named controls and their menu actions help-context numbers, kept as dynamic
 * properties, and opens the matching help topic on F1. One application-wide event filter drives
 * both halves: activating a window leads to HandleForm, which looks the window's class name up in
 * a static table and writes the numbers, and a later F1 press climbs the parent chain to the
 * nearest number. Menu items get theirs by name from two further tables. The manager has to be
 * made after the application object, since its constructor installs the filter only when qApp
 * exists.
 */
#include "desktop/app/help/HelpManager.h"

#include "desktop/app/help/ProgramHelp.h"
#include "desktop/widgets/DialogRoutines.h"

#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vimo {

namespace {

struct NamedContext {
    const char* name;
    int32_t context;
};

// Per window class: its own context (0 for none) and its named controls.
struct ClassContexts {
    // Compared exactly, case included, with the result of HelpClassName, so it carries no
    // namespace.
    const char* className;
    int32_t form;
    std::vector<NamedContext> controls;
    // When set, the actions of every menu bar found under the window are numbered too.
    bool menuOfFrame = false;
};

const std::vector<ClassContexts>& classTable() {
    static const std::vector<ClassContexts> table = {
        {"Tform_New2016", 1000, {{"p_GV", 1043}}},
        {"TForm_PITWindow",
         1000,
         {{"btn_New", 1000},
          {"btn_Open", 1001},
          {"btn_Add", 1002},
          {"btn_Save", 1003},
          {"btn_Print", 1004},
          {"l_Pages", 1005},
          {"l_Fields", 1006},
          {"l_Scale", 1019},
          {"ErrPanel", 1007},
          {"FormulWindow1", 1039}},
         true},
        {"TForm_SelectPages", 1020, {}},
        {"TForm_ApliParams",
         0,
         {{"TFrame_DictParams", 1022},
          {"TFrame_FoldersParams", 1023},
          {"TFrame_GraphParams", 1024},
          {"TFrame_ScaleParams", 1025},
          {"TFrame_UniversalParams", 1026},
          {"TFrame_DocParams", 1042},
          {"c_UpperCaseDef", 1041},
          {"c_UpperCaseDoc", 1041}}},
        {"TForm_FormulPrint",
         0,
         {{"tb_Adjust", 1027},
          {"tb_Apply", 1028},
          {"tb_Arrange", 1029},
          {"tb_Corrects", 1030},
          {"tb_Layers", 1031},
          {"tb_minmax", 1032},
          {"tb_Page", 1033},
          {"tb_PageAngle", 1034},
          {"tb_PagePos", 1035},
          {"tb_Pages", 1020},
          {"tb_Print", 1037},
          {"tb_Scale", 1038}}},
        {"TForm_AdderGrid", 1017, {}},
        {"TForm_ExportEMF", 1010, {}},
        {"TForm_ExportPDF", 1009, {}},
        {"TForm_Import2015GV", 1046, {}},
        {"TForm_ImportPUZZLE", 1047, {}},
        {"TForm_Import2015", 1013, {}},
    };
    return table;
}

// M_SCALE stands in both menu tables with different numbers, so the order in which they are
// searched matters.
constexpr NamedContext kMenuA[] = {
    {"M_PRINT", 1004},   {"M_PRINTERSELECT", 1037}, {"M_ADJUST", 1027}, {"M_SCALE", 1038},
    {"M_ARRANGE", 1029}, {"M_PAGEPOS", 1035},       {"M_ROTATE", 1034}};
constexpr NamedContext kMenuB[] = {{"MENU_NEW", 1000},
                                   {"MENU_OPEN", 1001},
                                   {"MENU_ADD", 1002},
                                   {"MENU_SAVE", 1003},
                                   {"MENU_SAVEAS", 1003},
                                   {"MENU_PRINT", 1004},
                                   {"MENU_EXPORT", 1008},
                                   {"MENU_EXPORTPDF", 1009},
                                   {"MENU_EXPORTEMF", 1010},
                                   {"MENU_EXPORTCLIPBOARD", 1011},
                                   {"MENU_IMPORT", 1044},
                                   {"MENU_IMPFORMULZOQ", 1013},
                                   {"M_IMPORTVIMOGV", 1046},
                                   {"M_IMPORTPUZZLE", 1047},
                                   {"MENU_IMPORTCLIPBOARD", 1012},
                                   {"MENU_APLIPARAMS", 1014},
                                   {"MENU_GOTOFIELD", 1006},
                                   {"MENU_STOPEDIT", 1015},
                                   {"MENU_SETNOCALC", 1016},
                                   {"MENU_OPENADDER", 1017},
                                   {"MENU_CALCDOC", 1007},
                                   {"MENU_CALENDAR", 1018},
                                   {"MENU_SCRIPTEDIT", 1039},
                                   {"M_INFOERR", 1007},
                                   {"M_HIDDENERR", 1007},
                                   {"M_SCALE", 1019},
                                   {"M_GOTOPAGE", 1040}};

// Zero means "no context" and is not written, so it cannot hide a number set earlier. The object
// is null when a control named in the table does not exist in the window.
void setContext(QObject* object, int32_t context) {
    if (object && context)
        object->setProperty(kHelpContextProperty, context);
}

// The named object under the form: a widget, an action or any other child.
QObject* findNamed(QWidget* form, const char* name) {
    // findChild looks only at descendants, so the form itself has to be tested first.
    if (form->objectName() == QLatin1String(name))
        return form;
    return form->findChild<QObject*>(QString::fromLatin1(name));
}

// Numbers an action by its own name, then by the name of its submenu, which wins when both are
// known. An action without a known name whose menu is called "MENU_EXPORT" gets 1008. Unknown
// names leave the property as it was, and submenus are walked to any depth.
void walkMenu(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (const int32_t c = MenuItemHelpContext(a->objectName().toStdU16String()))
            a->setProperty(kHelpContextProperty, c);
        if (QMenu* sub = a->menu()) {
            if (const int32_t c = MenuItemHelpContext(sub->objectName().toStdU16String()))
                a->setProperty(kHelpContextProperty, c);
            walkMenu(sub->actions());
        }
    }
}

} // namespace

std::string HelpClassName(const QObject* object) {
    if (!object)
        return {};
    // Dereferencing a polymorphic object makes typeid report the most derived class, not QObject.
    const char* mangled = typeid(*object).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is used, which simply matches no table entry.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "vimo::THelpMan" becomes "THelpMan".
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

int32_t MenuItemHelpContext(std::u16string_view itemName) {
    // The tables are in upper case, so this makes the comparison ignore case. The loops run to
    // their end without stopping at a hit: "m_scale" first gets 1038 from kMenuA, then 1019 from
    // kMenuB, and 1019 is returned.
    const std::u16string upper = toUpperPl(itemName);
    int32_t context = 0;
    for (const NamedContext& e : kMenuA)
        if (upper == utf8ToUtf16(e.name))
            context = e.context;
    for (const NamedContext& e : kMenuB)
        if (upper == utf8ToUtf16(e.name))
            context = e.context;
    return context;
}

std::vector<int32_t> KnownHelpContexts() {
    std::vector<int32_t> out;
    for (const ClassContexts& c : classTable()) {
        out.push_back(c.form);
        for (const NamedContext& control : c.controls)
            out.push_back(control.context);
    }
    for (const NamedContext& e : kMenuA)
        out.push_back(e.context);
    for (const NamedContext& e : kMenuB)
        out.push_back(e.context);
    // Zeros come from classes without a number of their own. Sorting must precede unique, which
    // drops only neighbouring duplicates; 1000, for instance, is listed for two windows, a button
    // and a menu item.
    std::erase(out, 0);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

THelpMan::THelpMan() {
    if (qApp)
        qApp->installEventFilter(this);
}

THelpMan::~THelpMan() = default;

bool THelpMan::HandleForm(QWidget* form) {
    if (!form)
        return false;
    // A destroyed window leaves a null pointer behind; dropping those keeps the list from growing
    // with each window opened.
    std::erase_if(FForms, [](const QPointer<QObject>& p) { return p.isNull(); });
    for (const QPointer<QObject>& p : FForms)
        if (p.data() == form)
            return false;
    // Recorded before the table is searched, so a window of an unknown class is also handled once
    // and reported as true. Controls added to a window after this point get no number.
    FForms.emplace_back(form);
    const std::string name = HelpClassName(form);
    for (const ClassContexts& c : classTable()) {
        if (name != c.className)
            continue;
        setContext(form, c.form);
        for (const NamedContext& control : c.controls)
            setContext(findNamed(form, control.name), control.context);
        if (c.menuOfFrame)
            for (QMenuBar* bar : form->findChildren<QMenuBar*>())
                walkMenu(bar->actions());
        break;
    }
    return true;
}

bool THelpMan::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        // F1: the topic of the nearest control (or window) with a help context; a control
        // inside one that answers F1 itself (a field being edited) is left to it.
        for (QObject* o = watched; o; o = o->parent()) {
            // Tested before the number on the same object, so a control that answers F1 itself
            // keeps the key even if it also has a context.
            if (o->property(widgets::kOwnHelpKeyProperty).toBool())
                break;
            // An unset property reads as 0 and the climb goes on: an unnumbered field inside
            // "TFrame_GraphParams" ends at 1024. Once a number is found the key is consumed,
            // whether or not a help window opened.
            if (const int32_t context = o->property(kHelpContextProperty).toInt()) {
                ShowProgramHelpContext(context, static_cast<QWidget*>(watched)->window());
                return true;
            }
        }
    }
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Child widgets receive the activation event as well; only the top-level window is
        // handled.
        if (w->isWindow())
            HandleForm(w);
    }
    return QObject::eventFilter(watched, event);
}

THelpMan& HelpManager() {
    // Owned by the application object, so that it goes with it.
    static QPointer<THelpMan> manager;
    // The pointer turns null when the application object deletes its child, so a later application
    // in the same process gets a new manager.
    if (!manager) {
        manager = new THelpMan();
        manager->setParent(qApp);
    }
    return *manager;
}

} // namespace vimo
