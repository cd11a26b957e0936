#pragma once

#include "Tf_MotherDialog.h"
#include "data/WorkFolders.h"

#include <array>
#include <exception>

namespace gui {

class FolderEdit;

// The folder settings dialog: the five work folders, created when missing and
// written to [Directories] of config.ini on OK.
class Tf_Directory : public Tf_MotherDialog {
    Q_OBJECT
public:
    Tf_Directory(data::WorkFolders& folders, QWidget* parent = nullptr);

    FolderEdit* edtDirIn() const { return m_editors[0]; }
    FolderEdit* edtDirOut() const { return m_editors[1]; }
    FolderEdit* edtDirError() const { return m_editors[2]; }
    FolderEdit* edtDirLog() const { return m_editors[3]; }
    FolderEdit* edtDirUpd() const { return m_editors[4]; }

    // An error of writing config.ini cannot cross the event loop: the caller
    // raises it again once the dialog has closed.
    void RethrowSaveFailure() const;

signals:
    // The data module's folders changed (and config.ini holds them).
    void foldersChanged();

protected:
    void tb_OKClick() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool CreateMissingFolders();
    void SaveFolders();

    data::WorkFolders& m_folders;
    std::array<FolderEdit*, 5> m_editors{};
    std::exception_ptr m_saveFailure;
};

} // namespace gui
