// Print profiles in a temporary store: the list made from the printers and the stored texts,
// the profile text with its defaults, the names proposed for new profiles, deleting and
// resetting; and the stored placement of the print window.
#include "desktop/printlayout/dialog/PrintProfiles.h"
#include "desktop/printlayout/dialog/PrintWindowPlacement.h"

#include "base/text/HexText.h"

#include <gtest/gtest.h>

#include <map>

namespace vimo::zerf2 {
namespace {

// The host's store: load answers what save kept, per ID and type.
struct ProfileStore {
    // The type is part of the key because a profile's texts and its form setups are stored under
    // different types.
    std::map<std::pair<std::u16string, int>, std::string> texts;
    TDataTransferEvent event() {
        // The handler points into this store, so the store must outlive each list made on it.
        return [this](const std::u16string& id, std::string& data, TDataTransferType type,
                      TDataTransferAction action) {
            const auto key = std::make_pair(id, static_cast<int>(type));
            if (action == dta_Load) {
                auto it = texts.find(key);
                data = it == texts.end() ? std::string() : it->second;
            } else if (action == dta_Save) {
                texts[key] = data;
            } else {
                texts.erase(key);
            }
        };
    }
    // Looks without indexing, since indexing would add the very entry whose absence is being
    // tested.
    bool has(const std::u16string& id, TDataTransferType type) const {
        return texts.count({id, static_cast<int>(type)}) > 0;
    }
};

// Deliberately not in alphabetical order, so that the sorting of the printers shows.
const std::vector<std::u16string> kPrinters = {u"Laser", u"Atrament"};

// Two lists made on one store behave like two runs of the program: the second knows only what the
// first one stored.
TPrintProfileList listIn(ProfileStore& store) {
    TPrintProfileList list;
    list.OnDataTransfer = store.event();
    return list;
}

TEST(PrintProfiles, WithNothingStoredTheDefaultPrinterIsCurrentElseThePDFProfile) {
    ProfileStore store;
    TPrintProfileList list = listIn(store);
    list.UpdatePrinters(kPrinters, u"Laser");
    // The PDF profile comes first and the two printers follow it.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Profiles[0].Name, kPDFProfileName);
    EXPECT_EQ(list.Profiles[1].Name, u"Atrament"); // printers sorted by name
    EXPECT_EQ(list.ProfileID(), u"Laser");

    TPrintProfileList noDefault = listIn(store);
    // With no default printer named and no stored choice, the first item, the PDF profile, is
    // current.
    noDefault.UpdatePrinters(kPrinters, u"");
    EXPECT_EQ(noDefault.ProfileID(), kPDFPrinterID);
    EXPECT_EQ(noDefault.Current()->Name, u"=> Do pliku PDF");
}

TEST(PrintProfiles, BasicProfilesCannotBeEditedOrDeleted) {
    ProfileStore store;
    TPrintProfileList list = listIn(store);
    list.UpdatePrinters(kPrinters, u"Laser");
    // The PDF profile and the printers' own profiles are all basic here; refusing must also leave
    // the count as it was.
    for (int32_t i = 0; i < list.Count(); ++i) {
        EXPECT_FALSE(list.CanEdit(i));
        EXPECT_FALSE(list.DeleteProfile(i, {}));
    }
    EXPECT_FALSE(list.EditCurrentProfile(u"Inna", list.Profiles[1]));
    EXPECT_EQ(list.Count(), 3);
}

TEST(PrintProfiles, NewProfilesOfOnePrinterAreNamedInTurn) {
    ProfileStore store;
    TPrintProfileList list = listIn(store);
    list.UpdatePrinters(kPrinters, u"Laser");
    // Taken by value, because adding a profile changes the list that Current() points into.
    const TRProfileInfo laser = *list.Current();
    const std::u16string first = list.ProposeNewProfileName(laser.Name);
    EXPECT_EQ(first, u"Nowy Laser");
    list.AddUserProfile(first, laser);
    // The plain name is taken now, so a number follows "Nowy", counting from 1 and skipping names
    // already in the list.
    EXPECT_EQ(list.ProposeNewProfileName(laser.Name), u"Nowy(1) Laser");
    list.AddUserProfile(u"Nowy(1) Laser", laser);
    EXPECT_EQ(list.ProposeNewProfileName(laser.Name), u"Nowy(2) Laser");
    // Adding a profile also makes it current, and unlike the basic ones it may be edited.
    EXPECT_TRUE(list.CanEdit(list.ProfileIndex));
    EXPECT_EQ(list.Current()->PrinterClass, kPrinterClassName);
}

TEST(PrintProfiles, TheProfileDialogRefusesAnEmptyNameThenAMissingPrinter) {
    // Both entries are wrong here, and the name is reported first. An empty answer means the entry
    // is accepted.
    EXPECT_EQ(TPrintProfileList::CheckProfileEntry(u"", false), u"Profil musi mieć nazwę!");
    EXPECT_EQ(TPrintProfileList::CheckProfileEntry(u" ", false),
              u"Profil musi mieć wybraną drukarkę!"); // the name is not trimmed
    EXPECT_EQ(TPrintProfileList::CheckProfileEntry(u"Nadruk", true), u"");
}

TEST(PrintProfiles, AStoredListReadsBackWithUserProfilesHideFlagsAndTheCurrentOne) {
    ProfileStore store;
    TPrintProfileList list = listIn(store);
    list.UpdatePrinters(kPrinters, u"Laser");
    const TRProfileInfo laser = *list.Current();
    // The quotes and the comma in the name collide with the marks of the stored text, so this name
    // tests the quoting.
    list.AddUserProfile(u"Nadruk na \"oryginałach\", A4", laser);
    // The profile added last is the current one when the list is stored, so its ID is what the
    // second list must choose.
    const std::u16string kept = list.AddUserProfile(u"Drukowanie w całości", laser);
    list.Profiles[1].Hide = true;
    list.Profiles.back().Hide = true;
    list.SaveProfileList();

    TPrintProfileList again = listIn(store);
    // Another default printer is given on purpose: the stored choice has to win over it.
    again.UpdatePrinters(kPrinters, u"Atrament");
    // PDF, two printers and two user profiles. The hide flag of item 1 belongs to a printer's
    // profile, so flags are stored for basic profiles too.
    ASSERT_EQ(again.Count(), 5);
    EXPECT_EQ(again.ProfileID(), kept);
    EXPECT_TRUE(again.Profiles[1].Hide);
    EXPECT_FALSE(again.Profiles[2].Hide);
    // User profiles follow the printers, sorted by name.
    EXPECT_EQ(again.Profiles[3].Name, u"Drukowanie w całości");
    EXPECT_TRUE(again.Profiles[3].Hide);
    EXPECT_EQ(again.Profiles[4].Name, u"Nadruk na \"oryginałach\", A4");
    EXPECT_EQ(again.Profiles[4].PrinterID, u"Laser");
    EXPECT_FALSE(again.Profiles[4].Simple);
}

TEST(PrintProfiles, AStoredUserProfileOfAnUnknownPrinterKindIsSkipped) {
    ProfileStore store;
    // X1 names a printer class that is not supported and X2 one that is. The stored choice points
    // at X1, which is the one to be skipped.
    TKeyValueLines lines = {{u"X1", u"NAME=Stary,CN=TWinPrinter,PID=Laser"},
                            {u"X2", u"NAME=Dobry,CN=TKUVOLIBPrinter,PID=Laser"},
                            {u"SelectID", u"X1"}};
    store.texts[{u"ProfileList", dtt_PrinterProfile}] = KeyValueLinesToHex(lines);
    TPrintProfileList list = listIn(store);
    list.UpdatePrinters(kPrinters, u"Laser");
    // Three basic profiles and X2, which keeps its stored ID.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Profiles[3].ID, u"X2");
    EXPECT_EQ(list.ProfileID(), kPDFPrinterID); // the stored choice is gone: the first item
}

TEST(PrintProfiles, AProfileTextWithoutSeparationAndFolderKeysTurnsBothOn) {
    // The text gives no value for form separation, the PDF folder or the number of copies, so
    // their defaults apply: on, on and 1. DM=1 switches two-pages mode on.
    TKeyValueLines lines = {{u"PID", u"Laser"}, {u"DM", u"1"}, {u"CN", u"x"}};
    const TStoredProfile p = ReadProfileData(KeyValueLinesToHex(lines));
    EXPECT_TRUE(p.Settings.FormulsSeparate);
    EXPECT_TRUE(p.Settings.PDFOpenFolder);
    EXPECT_TRUE(p.Settings.DualPageMode);
    EXPECT_EQ(p.Settings.CopiesNum, 1);
    EXPECT_FALSE(p.HasPrinterData);

    TProfileSettings s;
    // Both flags are set against their defaults, so reading them back as false proves that they
    // were written and not merely left out.
    s.FormulsSeparate = false;
    s.PDFOpenFolder = false;
    s.PDFAutoLaunch = true;
    s.CopiesNum = 3;
    s.Layers = {{u"tl", false}, {u"dt", true}};
    const std::string data = WriteProfileData(s, u"Laser", u"QPrinter_1", "ABCD,EF");
    // The settings are hexadecimal digits and hold no comma, so the first one ends them. The rest
    // is taken whole, and a comma inside the printer data survives.
    EXPECT_EQ(data.substr(data.find(',') + 1), "ABCD,EF"); // the printer data follows the first ","
    const TStoredProfile back = ReadProfileData(data);
    EXPECT_EQ(back.PrinterID, u"Laser");
    EXPECT_EQ(back.DriverID, u"QPrinter_1");
    EXPECT_EQ(back.PrinterData, "ABCD,EF");
    EXPECT_FALSE(back.Settings.FormulsSeparate);
    EXPECT_FALSE(back.Settings.PDFOpenFolder);
    EXPECT_TRUE(back.Settings.PDFAutoLaunch);
    EXPECT_EQ(back.Settings.CopiesNum, 3);
    EXPECT_EQ(back.Settings.Layers, s.Layers);

    // An empty text is told apart by HasLines, and its settings still carry the defaults.
    const TStoredProfile empty = ReadProfileData("");
    EXPECT_FALSE(empty.HasLines);
    EXPECT_TRUE(empty.Settings.FormulsSeparate);
}

TEST(PrintProfiles, DeletingAProfileLeavesNoneOfItsStoredTexts) {
    ProfileStore store;
    TPrintProfileList list = listIn(store);
    list.UpdatePrinters(kPrinters, u"Laser");
    const TRProfileInfo laser = *list.Current();
    const std::u16string keep = list.AddUserProfile(u"A", laser);
    const std::u16string gone = list.AddUserProfile(u"B", laser);
    for (const std::u16string& id : {keep, gone}) {
        // Only the presence of these entries is checked later, so any text that is not empty would
        // do.
        store.texts[{id, dtt_PrinterProfile}] = "41";
        for (bool dual : {false, true})
            store.texts[{FormulSetupDataID(id, dual, u"PIT-37"), dtt_FormulPrintSetup}] = "41";
    }
    // Adding B made it current; going back to A lets the first deletion hit a profile that is not
    // current.
    list.SetProfileID(keep);
    // Nothing is stored for the second form, so deleting must also cope with setups that do not
    // exist. Both page modes go: the plain ID and the one with "#DM".
    ASSERT_TRUE(list.DeleteProfile(list.Count() - 1, {u"PIT-37", u"PIT-O"}));
    EXPECT_EQ(list.ProfileID(), keep); // another profile deleted: the current one stays
    EXPECT_FALSE(store.has(gone, dtt_PrinterProfile));
    EXPECT_FALSE(store.has(gone + u"#PIT-37", dtt_FormulPrintSetup));
    EXPECT_FALSE(store.has(gone + u"#DM#PIT-37", dtt_FormulPrintSetup));
    EXPECT_TRUE(store.has(keep + u"#PIT-37", dtt_FormulPrintSetup));
    // The current profile deleted: the one before it becomes current.
    ASSERT_TRUE(list.DeleteProfile(list.ProfileIndex, {u"PIT-37"}));
    EXPECT_EQ(list.ProfileID(), u"Laser");
}

TEST(PrintProfiles, ResetRemovesTheSetupsOfBothPageModesOfTheCurrentProfile) {
    ProfileStore store;
    TPrintProfileList list = listIn(store);
    list.UpdatePrinters(kPrinters, u"Laser");
    // The same setups are stored for two printers, so the test also shows that the reset stays
    // within the current profile, here Laser.
    for (bool dual : {false, true}) {
        store.texts[{FormulSetupDataID(u"Laser", dual, u"PIT-37"), dtt_FormulPrintSetup}] = "41";
        store.texts[{FormulSetupDataID(u"Atrament", dual, u"PIT-37"), dtt_FormulPrintSetup}] = "41";
    }
    list.DeleteFormulSetups({u"PIT-37"});
    EXPECT_FALSE(store.has(u"Laser#PIT-37", dtt_FormulPrintSetup));
    EXPECT_FALSE(store.has(u"Laser#DM#PIT-37", dtt_FormulPrintSetup));
    EXPECT_TRUE(store.has(u"Atrament#PIT-37", dtt_FormulPrintSetup));
}

TEST(PrintWindowPlacement, ARecordReadsBackAndAMaximisedOneKeepsTheExtents) {
    TPrintFormPlacement p{10, 20, 700, 540, 0};
    TPrintFormPlacement back;
    ReadPrintWindowRecord(WritePrintWindowRecord(p), back);
    EXPECT_EQ(back.Left, 10);
    EXPECT_EQ(back.Width, 700);
    EXPECT_EQ(back.Height, 540);
    EXPECT_EQ(UTF8HexToStr(WritePrintWindowRecord(p)),
              u"left=10,top=20,width=700,height=540,state=0");

    // State 2 is maximised, so the stored extents describe the full screen and are ignored; the
    // caller's 1 and 3 stay as the size to return to.
    TPrintFormPlacement kept{1, 2, 3, 4, 0};
    ReadPrintWindowRecord(StrToUTF8Hex(u"left=50,top=60,width=900,height=800,state=2"), kept);
    EXPECT_EQ(kept.State, 2);
    EXPECT_EQ(kept.Left, 1);
    EXPECT_EQ(kept.Width, 3);

    // The unreadable state counts as 0, and this in turn lets the extents be applied: "q" reads as
    // 0 and replaces the 3.
    TPrintFormPlacement junk{1, 2, 3, 4, 2};
    ReadPrintWindowRecord(StrToUTF8Hex(u"state=x,width=q"), junk);
    EXPECT_EQ(junk.State, 0);
    EXPECT_EQ(junk.Width, 0);
}

TEST(PrintWindowPlacement, ThePDFNameIsProposedFromTheDateAndTime) {
    EXPECT_EQ(ProposedPDFFileName(u"", 2026, 12, 12, 9, 41), u"PDF_12-12-2026g09m41");
    // Day, month and minute are filled up to two digits, so 5 minutes past gives "m05". The folder
    // comes without a closing separator and gets one.
    EXPECT_EQ(ProposedPDFFileName(u"/home/a/pdf", 2026, 1, 2, 23, 5),
              u"/home/a/pdf/PDF_02-01-2026g23m05");
}

} // namespace
} // namespace vimo::zerf2
