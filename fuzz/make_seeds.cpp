// Writes the seed inputs that the project's own writers make (containers, help archives, saved
// sets, settings files) into fuzz/corpus/<target>/. Run by hand when a format changes:
//   build/bin/vimo_fuzz_seeds fuzz/corpus
// The other seeds are copies of fixtures (code tables, the sample return, the register files).
#include "base/formats/W7QFile.h"
#include "base/resources/HTAFile.h"
#include "base/settings/ApliParams.h"
#include "engine/core/NodeXml.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/exports/EngineRegistration.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/transfer/TransferSet.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/Bstr.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace vimo;
using namespace vimo::dti;

namespace {

// Builds each seed by driving the program's own writers, then copies the resulting bytes into a
// subfolder of the output folder named after the fuzz target. Writers that need a real file work
// in the scratch folder, and their result is read back into memory before it is stored as a seed.
// The output folder is one shared global that main sets before any builder runs, because every
// store goes through it. The builders cover containers, help archives, settings, data of the
// previous year and saved sets, and only the last of these needs an input file from the source
// tree.
std::string gOut;

// With gOut "fuzz/corpus", target "w7q_container" and name "empty.w7q", the bytes go to
// fuzz/corpus/w7q_container/empty.w7q.
void put(const std::string& target, const std::string& name, std::string_view bytes) {
    fuzz::putFile(gOut + "/" + target + "/" + name, bytes);
}

// Returns only on success. An unreadable file ends the whole run with status 1, so no seed is made
// from missing bytes, though seeds stored earlier stay on disk.
std::string readFile(const std::string& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return bytes;
}

// The fill callback adds the blocks between Clear and Save. Each call reuses the same scratch
// path, so the container is handed back as bytes and not as a file name.
std::string containerOf(const std::function<void(TW7QFile&)>& fill) {
    const std::string path = fuzz::scratchFolder() + "/seed.w7q";
    {
        // The inner scope destroys the writer before the file is read back.
        TW7QFile w(utf8ToUtf16(path), true);
        w.SetIdFile(u"SEED");
        w.Clear();
        fill(w);
        w.Save();
    }
    return readFile(path);
}

void containers() {
    const std::string bytes = "dane binarne\x00\xFF\xFE", text = "zwykły tekst";
    const std::vector<std::u16string> lines = {u"[BEGINDATA]",     u"[PARAM]",
                                               u"Symbol=PIT37_23", u"[FormulData]",
                                               u"P_37=60000,00",   u"[ENDDATA]"};
    put("w7q_container", "empty.w7q", containerOf([](TW7QFile&) {}));
    // The binary blocks go through all four combinations of the second argument (compression) and
    // the third (empty or "x"). The text blocks take only the two extremes.
    put("w7q_container", "kinds.w7q", containerOf([&](TW7QFile& w) {
            w.AddBlock(&bytes, false, u"", true, u"B");
            w.AddBlock(&bytes, true, u"", true, u"BZ");
            w.AddBlock(&bytes, false, u"x", true, u"BC");
            w.AddBlock(&bytes, true, u"x", true, u"BZC");
            w.AddBlock(&text, false, u"", false, u"U");
            w.AddBlock(&text, true, u"x", false, u"UZC");
        }));
    // The same lines are stored twice, compressed and uncompressed, so the two blocks differ only
    // in packing and name.
    put("w7q_container", "data_text.w7q", containerOf([&](TW7QFile& w) {
            w.AddBlock(lines, true, u"", false, u"#001_PIT37");
            w.AddBlock(lines, false, u"", false, u"#002_PIT37");
        }));
    // A text block as older programs wrote it, then edited by hand (longer than its size).
    std::string edited =
        containerOf([&](TW7QFile& w) { w.AddBlock(lines, false, u"", false, u"T"); });
    // Works on the raw bytes, which is possible because the block above was added uncompressed.
    // Both strings have five characters, so nothing after the mark moves. If "UTF8_" were not
    // found, replace would throw std::out_of_range.
    edited.replace(edited.find("UTF8_"), 5, "Text_");
    // Adds 14 bytes (12 characters and the line end) inside the block without touching the size
    // recorded for it.
    edited.insert(edited.find("[ENDDATA]"), "P_38=1335,00\r\n");
    put("w7q_container", "edited_text.w7q", edited);
}

// The link in the first page and the stored name of its target differ in letter case, slash
// direction and the escaped space. The second page starts with a UTF-8 byte-order mark, and the
// last entry has no content at all.
void helpArchives() {
    const std::string archive = makeHtaArchive(
        {{u"index.htm", "<html><body>Pomoc <a href=\"pages/a%20b.htm\">dalej</a></body></html>"},
         {u"PAGES\\a b.htm",
          "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85"},
         {u"style_.css", "body{}"},
         {u"empty.htm", ""}});
    put("help_archive", "plain.hta", archive);
    put("help_archive", "in_container.w7q",
        containerOf([&](TW7QFile& w) { w.AddBlock(&archive, true, u"", true, u"HELP"); }));
    put("help_archive", "in_plain_block.w7q",
        containerOf([&](TW7QFile& w) { w.AddBlock(&archive, false, u"", true, u"HELP"); }));
}

void settings() {
    const std::string home = fuzz::scratchFolder() + "/home";
    // Must come before the settings object is made: it points the user's configuration folder at
    // the scratch home, replacing a value already set.
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    TApliParams p;
    p.SetProductName(u"FUZZ");
    p.SetParam(u"Okno", u"10,20,800,600");
    p.SetParam(u"Rok", u"2016");
    p.SetValues(u"DocParams", u"Powiększenie", u"100");
    p.SetValues(u"Print\\Profil", u"Marginesy", u"5;5;5;5");
    p.AddHistory(u"/home/podatnik/Zeznanie 2016.w7q");
    // This path holds an equals sign and a non-ASCII letter, two characters a name=value file has
    // to cope with.
    p.AddHistory(u"/home/podatnik/PIT-37=żona.w7q");
    // Without the INI file the registry holds everything, the sections included.
    p.ToIniFile = false;
    p.Save(false);
    // The registry is kept as folders, with the values of each key in a file called "=values", so
    // a key's seed is simply that file.
    const std::string key = registryRootFolder(RegistryRoot::CurrentUser) + "/Software/ZOQKT/FUZZ";
    put("registry_values", "params.values", readFile(key + "/Params/=values"));
    put("registry_values", "history.values", readFile(key + "/History/=values"));
    put("registry_values", "sections.values", readFile(key + "/Sections/=values"));
    put("registry_values", "section.values", readFile(key + "/DocParams/=values"));
    // The registry files are copied before this switch, so the second Save cannot affect those
    // seeds.
    p.ToIniFile = true;
    p.Save(false);
    put("ini_file", "user.ini", readFile(p.UserIniFilePath()));
    auto special = RegistryKey::Open(RegistryRoot::CurrentUser, u"Software\\ZOQKT\\FUZZ\\X", true);
    // The name contains the "=" separator, and the value a line break and a backslash.
    special->WriteString(u"a=b", u"wiersz 1\r\nwiersz 2\\koniec");
    // Commit comes before the read because the seed is taken from the file on disk.
    special->Commit();
    put("registry_values", "escapes.values", readFile(special->folder() + "/=values"));
}

// A data file of the 2015 program: one block per document, its keys then its field lines.
std::string previousYearFile(const std::vector<std::vector<std::u16string>>& documents) {
    const std::string path = fuzz::scratchFolder() + "/seed.Vimo2015NG";
    {
        TW7QFile w(utf8ToUtf16(path), true);
        w.Clear();
        for (const auto& lines : documents)
            w.AddBlock(lines, false, u"", false);
        w.Save();
    }
    return readFile(path);
}

void previousYear() {
    const std::vector<std::u16string> pit37 = {
        u"alias=PIT37_22", u"ProjectSymbol=PIT37_22", u"ID=A",       u"MDID1=", u"1005=1",
        u"1=44051401359",  u"11=\"Kowalski\"",        u"12=\"Jan\"", u"9=1471", u"37=\"60 000,00\"",
        u"38=\"1335,00\""};
    // MDID1=A repeats the ID of the return above, while the return's own MDID1 is empty. The joint
    // pair below is tied the same way through B.
    const std::vector<std::u16string> pito = {u"alias=PITO_Z1", u"ProjectSymbol=PITO_21", u"ID=O1",
                                              u"MDID1=A", u"21=\"100,00\""};
    put("previous_year", "pit37_pito.Vimo2015NG", previousYearFile({pit37, pito}));
    const std::vector<std::u16string> joint = {
        u"alias=PIT37_22",  u"ProjectSymbol=PIT37_22", u"ID=B",           u"MDID1=",
        u"1005=2",          u"1=44051401359",          u"2=46021201231",  u"11=\"Kowalski\"",
        u"24=\"Kowalska\"", u"37=\"30000,00\"",        u"51=\"20000,00\""};
    const std::vector<std::u16string> pitb = {u"alias=PITB_Z1", u"ProjectSymbol=PITB_21",
                                              u"ID=B1",         u"MDID1=B",
                                              u"7=\"Sklep\"",   u"10=\"1000,00\""};
    put("previous_year", "joint_pit37_pitb.Vimo2015NG", previousYearFile({joint, pitb}));
}

// Asks for modified objects until none is left. The node itself can be among those returned, and
// the comparison with it prevents endless recursion.
void drain(TFormNode& node) {
    while (TFormNode* n = node.GetNextModifedObject())
        if (n != &node && n->HasRegisterChanges())
            drain(*n);
}

void savedSets(const std::string& sample) {
    RejestrujRozszerzeniaSilnika();
    {
        // The sample return typed in through the data-transfer layer.
        transfer::TDataTransferSet* set = new transfer::TDataTransferSet(rrPodatnika);
        auto owner = ComPtr<IDataTransferSet>::attach(
            transfer::referenced(static_cast<IDataTransferSet*>(set)));
        auto pit37 =
            ComPtr<IDataTransferPITSkala>::attach(owner->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        std::string line;
        std::istringstream in(sample);
        while (std::getline(in, line)) {
            // Splits at the first semicolon, so "37;60000,00" gives item 37 the text "60000,00",
            // and later semicolons stay in the value. Blank lines, "#" lines and lines without a
            // semicolon are skipped.
            const auto sep = line.find(';');
            if (line.empty() || line[0] == '#' || sep == std::string::npos)
                continue;
            auto item = ComPtr<IDataTransferItem>::attach(
                pit37->FindItem(static_cast<uint16_t>(std::stoul(line.substr(0, sep)))));
            BstrHolder value(utf8ToUtf16(line.substr(sep + 1)));
            // A number for which no item comes back is passed over silently.
            if (item)
                item->SetAsText(value.get());
        }
        owner->Calculate();
        // Saved after Calculate, and while owner is still in scope, since the set is reached here
        // through the plain pointer.
        put("saved_set", "pit37_sample.xml", SaveBranchToXmlText(*set->Zestaw()));
    }
    {
        // A joint return with an information return of each spouse.
        auto set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
        auto* pit = set->AddForm<TPITSkala>(kdPod);
        pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
        // The taxpayer gets 30000 of income, 3000 of advance and 4113 of contributions, the spouse
        // 20000, 2000 and 2742. Contributions are 13.71% of income in both cases, and the cost of
        // 1335 is the same.
        for (TKogoDane kd : {kdPod, kdMal}) {
            auto* f = set->AddForm<TPIT11>(kd);
            f->SPKraj->PrzychodSP->SetValue(Amount::fromUnits(kd == kdPod ? 30000 : 20000));
            f->SPKraj->KosztUstawaSP->SetValue(Amount::fromUnits(1335));
            f->SP->ZaliczkaSP->SetValue(Amount::fromUnits(kd == kdPod ? 3000 : 2000));
            f->SkladkaZUS->SetValue(Amount::fromUnits(kd == kdPod ? 4113 : 2742));
        }
        // Takes up the changes pending from the SetValue calls before the set is written out.
        drain(*set);
        put("saved_set", "joint_pit37_pit11.xml", SaveBranchToXmlText(*set));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <source folder>\n", argv[0]);
        return 2;
    }
    gOut = argv[1];
    const std::string source = argv[2];
    containers();
    helpArchives();
    settings();
    previousYear();
    // The sample is read only after the other four builders have finished, so a wrong source
    // folder still leaves their seeds written, but ends the run with status 1.
    savedSets(readFile(source + "/resources/samples/PIT37_przyklad.txt"));
    std::printf("seeds written to %s\n", gOut.c_str());
    return 0;
}
