/*
 * Checks the helpers for message boxes, mail and web links, window owners, properties set by name
 * and application-wide event hooks, together with a form's creation event and the recolouring of a
 * Windows metafile. Messages and questions go to a recording service, which gives back prepared
 * answers in order and keeps an entry for each call, so that flags can be compared with what was
 * asked. The two hook tests share one global counter.
 */
#include "QtTestMain.h"
#include "base/program/UiServices.h"
#include "base/program/ZOQApplication.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/ZOQForm.h"
#include "desktop/widgets/ZOQMetaFile.h"
#include "desktop/widgets/tests/WebLinkCases.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>

using namespace vimo;
using namespace vimo::widgets;

namespace {

int gHookCalls = 0;
// Counts only User events, which the tests send themselves, so other events passing through the
// application do not disturb the expected number.
bool countingHook(QObject*, QObject*, QEvent* e) {
    if (e->type() == QEvent::User)
        ++gHookCalls;
    return false;
}

} // namespace

TEST(DialogRoutines, MessageBoxesThroughTheServices) {
    testApp();
    // InfoBox has no caption of its own to pass and shows this name, as checked near the end.
    QApplication::setApplicationDisplayName(QStringLiteral("Program"));
    RecordingUiServices ui;
    // Four answers serve five cases, because the box with OK alone is no question and uses none
    // up. The rest pair off as yes with IDYES, no with IDNO, yes with IDOK and no with IDCANCEL.
    ui.answers = {true, false, true, false};
    struct Case {
        uint32_t flags;
        int32_t answer;
        const char16_t* caption;
        bool question;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK, u"Informacja", false},
        {MB_YESNO | MB_ICONWARNING, IDYES, u"Uwaga !", true},
        {MB_YESNO | MB_ICONWARNING, IDNO, u"Uwaga !", true},
        {MB_OKCANCEL | MB_ICONERROR, IDOK, u"Błąd !", true},
        {MB_OKCANCEL, IDCANCEL, u"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowMessageBox(u"Tekst", c.flags), c.answer) << c.flags;
    ASSERT_EQ(ui.entries.size(), 5u);
    // The caption is chosen by the icon flag; a box without one gets an empty caption.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ui.entries[i].caption, cases[i].caption);
        EXPECT_EQ(ui.entries[i].question, cases[i].question);
    }
    InfoBox(u"Gotowe.");
    EXPECT_EQ(ui.entries.back().caption, u"Program");
    EXPECT_EQ(ActiveFormMessageBox(u"x", u"Tytuł", MB_OK), IDOK);
}

TEST(DialogRoutines, BoxesWithOkOnlyKeepTheIconOfTheirFlags) {
    testApp();
    RecordingUiServices ui;
    using Icon = UiServices::Icon;
    struct Case {
        uint32_t flags;
        Icon icon;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, Icon::Error},
        {MB_OK | MB_ICONWARNING, Icon::Warning},
        {MB_OK | MB_ICONINFORMATION, Icon::Information},
        {MB_OK, Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Keeps entries[0] the entry of the current case. The last case has no icon flag and falls
        // back to Information.
        ui.entries.clear();
        EXPECT_EQ(AppMessageBox(u"Nie udało się zapisać pliku.", u"UWAGA!", c.flags), IDOK);
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].kind, RecordingUiServices::Kind::Message);
        EXPECT_EQ(ui.entries[0].icon, c.icon);
    }
}

TEST(DialogRoutines, MailLinksAndArguments) {
    struct Case {
        const char16_t *subject, *body, *url;
    } cases[] = {
        {u"", u"", u"mailto:a@b.pl"},
        {u"Temat PIT", u"", u"mailto:a@b.pl?subject=Temat%20PIT"},
        {u"", u"Linia 1\r\nLinia 2", u"mailto:a@b.pl?subject=&body=Linia%201%0ALinia%202"},
        {u"T", u"a&b", u"mailto:a@b.pl?subject=T&body=a&b"},
    };
    // A body without a subject still gets an empty "subject=" in front of it, and the pair CR LF
    // becomes a single %0A.
    for (const Case& c : cases)
        EXPECT_EQ(MailToUrl(u"a@b.pl", c.subject, c.body), QString::fromUtf16(c.url));
    // Arguments go to the mail program as a list: no text is ever read by a shell.
    EXPECT_EQ(MailArguments(u"a@b.pl", u"Temat; rm -rf", u"", u"\"/tmp/a b.pdf\",/tmp/c.pdf"),
              (QStringList{QStringLiteral("--subject"), QStringLiteral("Temat; rm -rf"),
                           QStringLiteral("--attach"), QStringLiteral("/tmp/a b.pdf"),
                           QStringLiteral("--attach"), QStringLiteral("/tmp/c.pdf"),
                           QStringLiteral("mailto:a@b.pl")}));
    // An address from data is never an option of the mail program nor a header of the link.
    const struct {
        const char16_t* address;
        const char* argument;
    } addresses[] = {
        {u"--attach", "mailto:--attach"},
        {u"-x@b.pl", "mailto:-x@b.pl"},
        {u"a@b.pl?attach=/etc/passwd", "mailto:a@b.pl%3Fattach%3D%2Fetc%2Fpasswd"},
        {u"urząd@b.pl", "mailto:urz%C4%85d@b.pl"},
    };
    // The address comes last, behind "mailto:", so a leading dash no longer starts the argument.
    // The characters ? = / turn into %3F %3D %2F and cannot open a parameter, and ą becomes its
    // UTF-8 bytes C4 85.
    for (const auto& a : addresses)
        EXPECT_EQ(MailArguments(a.address, u"T", u"", u"").last(), QString::fromUtf8(a.argument))
            << a.argument;
    EXPECT_FALSE(ShellOpen(u""));
    EXPECT_FALSE(ShowInExplorer(u"/nie/ma/takiego/pliku.txt"));
    EXPECT_FALSE(ShowInExplorer(u""));
}

// Only web and mail addresses may leave the program; files, programs and other schemes stay.
TEST(DialogRoutines, WebAndMailLinksOnly) {
    for (const auto& c : test::kWebLinkCases)
        EXPECT_EQ(IsWebOrMailLink(QUrl(QString::fromLatin1(c.link))), c.leaves) << c.link;
}

TEST(DialogRoutines, WindowsPropertiesAndHooks) {
    testApp();
    QWidget main;
    SetMainForm(&main);
    // Its parent changes several times below and is null for a while, so the test deletes it by
    // hand at the end.
    auto* form = new QWidget;
    AttachToMainForm(form);
    EXPECT_EQ(form->parentWidget(), &main);
    EXPECT_TRUE(form->isWindow());
    AttachToMainForm(&main); // the main form itself stays alone
    EXPECT_EQ(main.parentWidget(), nullptr);
    SetWindowOwner(form, nullptr);
    EXPECT_EQ(form->parentWidget(), nullptr);
    QPushButton button(&main);
    // A control does not become the owner itself: the window it stands in, main, is taken.
    SetWindowOwner(form, &button);
    EXPECT_EQ(form->parentWidget(), &main);
    SetWindowOwner(nullptr, &button);
    // main is a local object, so it must not stay registered as the main form after the test.
    SetMainForm(nullptr);

    QPoint pos;
    EXPECT_TRUE(GetMouseCursorPos(pos));

    QVariant v;
    EXPECT_TRUE(SetPublishedProp(&button, "text", QStringLiteral("OK")));
    EXPECT_TRUE(GetPublishedProp(&button, "text", v));
    EXPECT_EQ(v.toString(), QStringLiteral("OK"));
    // An enumeration goes in and comes out by the name of its key, not by its number.
    EXPECT_TRUE(SetPublishedProp(&button, "focusPolicy", QStringLiteral("NoFocus")));
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(GetPublishedProp(&button, "focusPolicy", v));
    EXPECT_EQ(v.toString(), QStringLiteral("NoFocus"));
    EXPECT_FALSE(GetPublishedProp(&button, "brak", v));
    EXPECT_FALSE(SetPublishedProp(&button, "brak", 1));

    // Compared with the count before, as hooks may already be registered elsewhere.
    const int before = AppMessageHookCount();
    RegisterAppMessageHook(&main, countingHook);
    // The same owner and hook count once and a null hook not at all, so the total grows by 1 and
    // one event brings one call.
    RegisterAppMessageHook(&main, countingHook);
    RegisterAppMessageHook(&main, nullptr);
    EXPECT_EQ(AppMessageHookCount(), before + 1);
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&button, &e);
    EXPECT_EQ(gHookCalls, 1);
    delete form;
}

TEST(DialogRoutines, FormAnnouncesItselfAndMetafileTakesColoursThroughTheMap) {
    testApp();
    {
        TZOQForm early; // before the application object: no event
    }
    int created = 0;
    GetZOQApplication().OnFormCreate = [&](void*) { ++created; };
    {
        TZOQForm form;
        EXPECT_EQ(created, 1);
    }
    // The handler refers to the local counter, so it must be gone before a later form calls it.
    GetZOQApplication().OnFormCreate = nullptr;

    // A red line (Windows metafile) drawn through a map that turns red into blue.
    std::vector<uint8_t> wmf = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0};
    // Appends each 16-bit word low byte first: 0x020C becomes the bytes 0C 02.
    auto rec = [&](std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) {
            wmf.push_back(static_cast<uint8_t>(w));
            wmf.push_back(static_cast<uint8_t>(w >> 8));
        }
    };
    rec({5, 0, 0x020C, 100, 100});
    rec({8, 0, 0x02FA, 0, 4, 0, 0x00FF, 0});
    rec({4, 0, 0x012D, 0});
    rec({5, 0, 0x0214, 50, 0});
    rec({5, 0, 0x0213, 50, 100});
    rec({3, 0, 0});
    TZOQMetaFile meta;
    ASSERT_TRUE(meta.LoadFromBytes(wmf));
    TColorConvArr map;
    // Red sits in the low byte here, so 0x0000FF is red and 0xFF0000 is blue.
    map.AddColor(0x0000FF, 0xFF0000);
    meta.ColorConvArr = &map;
    QImage img(101, 101, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    meta.Draw(p, QRect(0, 0, 101, 101));
    p.end();
    EXPECT_EQ(qBlue(img.pixel(50, 50)), 255);
    // The white background also has a blue of 255; only the low red proves that a line was drawn
    // here, and in the mapped colour.
    EXPECT_LT(qRed(img.pixel(50, 50)), 100);
    // A failed load does not keep the earlier picture: the metafile is empty afterwards.
    EXPECT_FALSE(meta.LoadFromBytes({1, 2, 3}));
    EXPECT_TRUE(meta.Empty());
}

TEST(DialogRoutines, AnUnregisteredOrVanishedOwnerSeesNoMoreEvents) {
    testApp();
    // The other hook test leaves the shared counter at 1 when both run in one process.
    gHookCalls = 0;
    QObject target;
    auto* owner = new QObject;
    RegisterAppMessageHook(owner, countingHook);
    // Taken after the registration, so removing the hook gives one less, and the second removal
    // must not take away another.
    const int registered = AppMessageHookCount();
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&target, &e);
    EXPECT_EQ(gHookCalls, 1);
    UnregisterAppEvent(owner, countingHook);
    UnregisterAppEvent(owner, countingHook); // nothing left: no effect
    EXPECT_EQ(AppMessageHookCount(), registered - 1);
    QCoreApplication::sendEvent(&target, &e);
    EXPECT_EQ(gHookCalls, 1);

    // An owner that goes without unregistering is no longer called.
    RegisterAppMessageHook(owner, countingHook);
    // The hook is still registered at this point, so the next event would reach a deleted owner if
    // the entry outlived it.
    delete owner;
    QCoreApplication::sendEvent(&target, &e);
    EXPECT_EQ(gHookCalls, 1);
}

TEST(DialogRoutines, MessageBoxFlagsBecomeTheButtonsDefaultAndIconOfTheQuestion) {
    testApp();
    using Answer = UiServices::Answer;
    using Buttons = UiServices::Buttons;
    using Icon = UiServices::Icon;
    RecordingUiServices ui;
    // Boxes with two buttons take a yes or no from answers, here for the first three cases; those
    // with three buttons take theirs from choices, for the last two.
    ui.answers = {false, false, true};
    ui.choices = {Answer::No, Answer::Cancel};
    // Answer::Yes also stands for OK. MB_DEFBUTTON2 means the second button of the box at hand: No
    // for Yes/No and Yes/No/Cancel, but Cancel for OK/Cancel.
    struct Case {
        uint32_t flags;
        int32_t answer;
        Buttons buttons;
        Answer defaultAnswer;
        Icon icon;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO, Buttons::YesNo, Answer::No,
         Icon::Question},
        {MB_OKCANCEL | MB_ICONWARNING, IDCANCEL, Buttons::OkCancel, Answer::Yes, Icon::Warning},
        {MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2, IDOK, Buttons::OkCancel, Answer::Cancel,
         Icon::Information},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO, Buttons::YesNoCancel, Answer::No,
         Icon::Question},
        {MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON3, IDCANCEL, Buttons::YesNoCancel,
         Answer::Cancel, Icon::Error},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppMessageBox(u"Tekst", u"UWAGA!", c.flags), c.answer) << c.flags;
    ASSERT_EQ(ui.entries.size(), std::size(cases));
    // Entries are kept in the order of the calls, so entry i belongs to case i.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui.entries[i].buttons, cases[i].buttons);
        EXPECT_EQ(ui.entries[i].defaultAnswer, cases[i].defaultAnswer);
        EXPECT_EQ(ui.entries[i].icon, cases[i].icon);
    }
}
