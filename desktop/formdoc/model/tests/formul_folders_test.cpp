/*
 * Checks where definitions and documents are kept: the defaults under the XDG folders, the choice
 * between a user's and a machine's setting, and a folder that cannot be made. The fixture points
 * the XDG variables at a temporary tree, and since resolved folders are cached for the process, it
 * resets the caches both before and after a test.
 */
#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

class FormulFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = std::filesystem::temp_directory_path() /
               ("formul_folders_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
        ResetFolderCaches();
    }
    void TearDown() override {
        ResetFolderCaches();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

} // namespace

TEST_F(FormulFolders, DefaultsFollowTheXdgFolders) {
    TApliParams params;
    const std::u16string defs = GetDefinitionsDir(true, params);
    EXPECT_EQ(defs, utf8ToUtf16((root / "data").string()) + u"/vimo2016ng/Definicje/");
    EXPECT_TRUE(std::filesystem::is_directory(utf16ToUtf8(defs)));
    const std::u16string docs = GetDocumentsDir(true, params);
    EXPECT_EQ(docs, utf8ToUtf16((root / "docs").string()) + u"/Dokumenty Zerf/");
    EXPECT_TRUE(std::filesystem::is_directory(utf16ToUtf8(docs)));
}

TEST_F(FormulFolders, UserValueEqualToTheDefaultGivesTheMachineValue) {
    TApliParams params;
    RegisterFolderDefaults(params);
    params.SetValues(u"UserFolders", u"DocumentsDir_def", DefaultDocumentsDir());
    params.SetValues(u"Folders", u"DocumentsDir_def", utf8ToUtf16((root / "shared").string()));
    // A user value equal to the default counts as not set, so the machine's shared folder wins
    // until the user names a different one. The returned path gains a closing slash.
    EXPECT_EQ(ReadDocumentsDir(false, params), utf8ToUtf16((root / "shared").string()) + u"/");
    params.SetValues(u"UserFolders", u"DocumentsDir_def", utf8ToUtf16((root / "mine").string()));
    EXPECT_EQ(ReadDocumentsDir(false, params), utf8ToUtf16((root / "mine").string()) + u"/");
}

TEST_F(FormulFolders, FolderThatCannotBeMadeLeavesTheCacheEmpty) {
    TApliParams params;
    const auto file = root / "plain-file";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    // The parent of sub is a plain file, so the folder cannot be created. The second call shows
    // that the failed path was not kept.
    params.SetValues(u"Folders", u"DefinitionsDir_def", utf8ToUtf16((file / "sub").string()));
    EXPECT_EQ(GetDefinitionsDir(true, params), u"");
    EXPECT_EQ(GetDefinitionsDir(false, params), u"");
}
