#pragma once

// The folders page of the program's settings ("Foldery"): documents, last year's documents,
// the accounting-office program and its data, templates and print corrections, and where the
// settings files are kept.

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vimo {
class TApliParams;
}

namespace vimo::imports {

class TFrame_FoldersParams : public QWidget {
public:
    TFrame_FoldersParams(TApliParams& params, std::u16string programFolder,
                         QWidget* parent = nullptr);

    // Every folder edit has its picker "..." beside it, named after it ("b_DocDir").
    QLabel* Label1;
    QLineEdit* e_DocDir;
    QLabel* Label2;
    QLineEdit* e_PopDocDir;
    QLabel* l_GVDir;
    QLineEdit* e_GVDir;
    QLabel* l_GVDataDir;
    QLineEdit* e_GVDataDir;
    QLineEdit* e_DefDir;
    QLineEdit* e_CorDir;
    QPushButton* b_advenced;
    QWidget* p_Advenced;
    QButtonGroup* rg_parApp;
    // The folders of the settings files, used while the settings are kept in files.
    QLabel* l_UserAppData;
    QLineEdit* e_UserAppDataDir;
    QPushButton* b_UserAppDataDir;
    QCheckBox* c_DefUserAppDataDir;
    QLabel* l_LocalAppData;
    QLineEdit* e_LocalAppDataDir;
    QPushButton* b_LocalAppDataDir;
    QCheckBox* c_DefLocalAppDataDir;
    // Show the application-data folders of the user and of all users in a message.
    QPushButton* b_InfoUserAppData;
    QPushButton* b_InfoLocalAppData;
    bool Modify = false;

    // Writes the folders back and searches for the accounting-office program again; answers
    // whether anything was changed.
    bool OnUse();
    void UpdateEnabled();

private:
    TApliParams& FParams;
    std::u16string FProgramFolder;
};

// Shows the page in a dialog of its own; true when it was confirmed and applied.
bool ShowFoldersParams(TApliParams& params, std::u16string programFolder, QWidget* owner);

} // namespace vimo::imports
