// Shows the new-set wizard on a display and saves one screenshot per page (each spouse's tab of
// the separately page apart), with a few buttons pressed and a section open so that the pages
// show their states, and the separately page of a joint set being made separate (both spouses'
// returns chosen); for the pictures in docs/screens.
//
//   vimo-wizard-screens OUTPUT_FOLDER

#include "base/containers/MemFileBuffer.h"
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/wizardwindow/NewSetWizard.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/widgets/RollOut.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QThread>

#include <cstdio>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

namespace {

void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "użycie: vimo-wizard-screens FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Messages of the run go to stderr; no dialog may stop the pictures.
    StderrUiServices quiet;
    setUiServices(&quiet);
    GetApliParams().AutoSave = false;
    const std::string folder = argv[1];
    // The first tab with a small portal page and the accounting-office frame, as an edition
    // that ships them shows it.
    const std::string portal = makeHtaArchive(
        {{u"index.html",
          "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
          "charset=utf-8\"></head><body><h3>Portal podatkowy</h3>"
          "<p>Terminy, ulgi i zmiany w przepisach na 2016 rok.</p>"
          "<p><a href=\"https://www.zoqkt.pl/\">Więcej w internecie</a></p></body></html>"}});
    TMemFileStream stream;
    stream.Data.assign(portal.begin(), portal.end());
    AddMemFile(u"portal.hta", &stream);
    imports::GravetLocation().GravetFound = true;
    Tform_New2016 wizard;
    wizard.move(0, 0);
    wizard.show();
    // Per picture: the tab, the buttons pressed, the section opened and, on the separately
    // page, the spouse's tab.
    struct TShot {
        int Tab;
        std::vector<std::string> Clicks;
        const char* Section;
        int SpouseTab;
        const char* Name;
    };
    const std::vector<TShot> shots = {
        {0, {}, nullptr, -1, "home"},
        {1, {"b_PIT37", "b_PITO36", "b_Prz"}, "JvRollOut1", -1, "podatnik"},
        {2, {"b_PIT36", "b_PIT38", "b_PITZG38"}, "JvRollOut2", -1, "samotna"},
        {3, {"b_PIT36_w", "b_PIT38_m", "b_PITB_p"}, "JvRollOut2", -1, "malzonkowie-razem"},
        {4, {"b_PIT37_op", "b_PITD_op"}, "JvRollOut1_op", 0, "malzonkowie-osobno-maz"},
        {4, {"b_PIT36_om", "b_PITB36_om"}, "JvRollOut4_om", 1, "malzonkowie-osobno-zona"},
    };
    const auto take = [&folder](Tform_New2016& w, const TShot& shot) {
        if (w.PageControl1->currentIndex() != shot.Tab)
            w.PageControl1->setCurrentIndex(shot.Tab);
        for (const std::string& b : shot.Clicks)
            w.Choice().Click(b);
        w.Render();
        if (shot.SpouseTab >= 0)
            if (auto* spouses = w.findChild<QTabWidget*>(QStringLiteral("PageControl2")))
                spouses->setCurrentIndex(shot.SpouseTab);
        if (shot.Section != nullptr)
            if (auto* section = dynamic_cast<widgets::TRollOut*>(
                    w.findChild<QWidget*>(QString::fromUtf8(shot.Section))))
                section->Expand();
        settle();
        const QRect r = w.frameGeometry();
        const QPixmap picture =
            QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        const std::string file = folder + "/new-set-wizard-" + shot.Name + ".png";
        if (!picture.save(QString::fromStdString(file))) {
            std::fprintf(stderr, "Nie zapisano %s\n", file.c_str());
            return false;
        }
        return true;
    };
    for (const TShot& shot : shots)
        if (!take(wizard, shot))
            return 1;
    wizard.hide();
    // "Dołącz / odłącz" on a joint PIT-36 (the husband's business on a PIT/B, the wife's
    // employment and relief in the second column and on the joint PIT/O), its separately page:
    // the husband keeps his returns, the wife gets the PIT-36 (the kind of the joint return) and
    // the PIT/O her data need, as the conversion splits the set.
    TDocumentList joint;
    joint.Add(u"PIT36_23", u"PIT36_23", TIntegers{});
    joint.Add(u"PITB_Z1", u"PITB_14A", {0});
    joint.Add(u"PITO_Z1", u"PITO_22", {0});
    TDocumentList split;
    split.Assign(&joint);
    split.Add(u"PIT36_23_M", u"PIT36_23", TIntegers{});
    split.Add(u"PITO_M_Z1", u"PITO_22", TIntegers{});
    Tform_New2016 modify;
    modify.setWindowTitle(QString::fromStdU16String(std::u16string(kWizardCaptionModify)));
    modify.Choice().SetSeparatelyPreset(&split);
    modify.Choice().Preset(&joint, true, {.Wspolne = true});
    modify.Render();
    modify.move(0, 0);
    modify.show();
    for (const TShot& shot :
         std::vector<TShot>{{4, {}, "JvRollOut1_op", 0, "malzonkowie-osobno-z-razem-maz"},
                            {4, {}, "JvRollOut1_om", 1, "malzonkowie-osobno-z-razem-zona"}})
        if (!take(modify, shot))
            return 1;
    return 0;
}
