/*
 * Builds the folder-settings dialog on the shared base dialog, with one folder editor per work
 * folder. The editors are filled from the caller's WorkFolders, and the paths go back to it in the
 * fixed order FolderFields gives. On OK each typed folder is checked and made if missing. Only
 * when all of them exist are the paths stored, foldersChanged emitted and the folders written. A
 * write error is kept for RethrowSaveFailure so it never escapes the click handler.
 */
#include "Tf_Directory.h"

#include "FolderEdit.h"
#include "MessageBoxes.h"
#include "QtText.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <filesystem>

namespace gui {

namespace {

namespace fs = std::filesystem;

// The data module's folders in the order of the editors.
std::array<fs::path*, 5> FolderFields(data::WorkFolders& folders)
{
    // Index i here matches m_editors[i] and the kLabels and kNames entries, so the three must keep
    // the same order.
    return {&folders.DirIn, &folders.DirOut, &folders.DirError, &folders.DirLog, &folders.DirUpd};
}

// One level only: the parent must exist.
bool FolderExistsOrCreated(const fs::path& path)
{
    std::error_code error;
    // An empty path is never taken as an existing folder.
    if (!path.empty() && fs::is_directory(path, error))
        return true;
    // A missing parent also gives false, since create_directory makes only the last level of the
    // path.
    return fs::create_directory(path, error) && !error;
}

} // namespace

Tf_Directory::Tf_Directory(data::WorkFolders& folders, QWidget* parent)
    : Tf_MotherDialog(parent), m_folders(folders)
{
    setWindowTitle(QStringLiteral("Папки"));
    setMouseTracking(true);
    Bevel()->setMouseTracking(true);
    static const char* const kLabels[] = {"Входящих", "Исходящих", "Ошибочных", "Лог",
                                          "Обновления"};
    static const char* const kNames[] = {"edtDirIn", "edtDirOut", "edtDirError", "edtDirLog",
                                         "edtDirUpd"};
    auto* form = new QFormLayout(Bevel());
    const auto fields = FolderFields(m_folders);
    for (std::size_t i = 0; i < m_editors.size(); ++i) {
        m_editors[i] = new FolderEdit(Bevel());
        m_editors[i]->setObjectName(QString::fromLatin1(kNames[i]));
        m_editors[i]->setText(FromPath(*fields[i]));
        m_editors[i]->setMinimumWidth(360);
        form->addRow(new QLabel(QString::fromUtf8(kLabels[i]), Bevel()), m_editors[i]);
    }
}

void Tf_Directory::mouseMoveEvent(QMouseEvent* event)
{
    emit hintChanged(QStringLiteral("Настройка дирикторий"));
    Tf_MotherDialog::mouseMoveEvent(event);
}

// The dialog closes with OK whether or not the folders could be made.
void Tf_Directory::tb_OKClick()
{
    if (CreateMissingFolders()) {
        try {
            SaveFolders();
        } catch (const std::exception&) {
            m_saveFailure = std::current_exception();
        }
    }
    Tf_MotherDialog::tb_OKClick();
}

void Tf_Directory::RethrowSaveFailure() const
{
    if (m_saveFailure)
        std::rethrow_exception(m_saveFailure);
}

bool Tf_Directory::CreateMissingFolders()
{
    // Stops at the first folder that cannot be made; the folders checked before it may already
    // have been created.
    for (FolderEdit* editor : m_editors) {
        if (!FolderExistsOrCreated(ToPath(editor->text()))) {
            ShowMessageBox({.icon = QMessageBox::Critical,
                            .caption = QStringLiteral("Ошибка"),
                            .text = QStringLiteral("Не могу создать папку ") + editor->text()});
            return false;
        }
    }
    return true;
}

void Tf_Directory::SaveFolders()
{
    const auto fields = FolderFields(m_folders);
    // The data module's folders change before the write, so they hold the new paths even when
    // WriteWorkFolders throws.
    for (std::size_t i = 0; i < m_editors.size(); ++i)
        *fields[i] = ToPath(m_editors[i]->text());
    emit foldersChanged();
    data::WriteWorkFolders(m_folders);
}

} // namespace gui
