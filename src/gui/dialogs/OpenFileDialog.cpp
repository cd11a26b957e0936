/*
 * Builds a Qt file dialog for picking one existing file, sized so that the sidebar and the columns
 * show whole. AskOpenFile runs it modally and returns the chosen path or an empty string.
 */
#include "OpenFileDialog.h"

#include <QFileSystemModel>
#include <QSplitter>
#include <QTreeView>

namespace gui {

namespace {

void SizeColumnsToContents(QTreeView& view)
{
    for (int column = 0; column < view.model()->columnCount(); ++column)
        view.resizeColumnToContents(column);
}

} // namespace

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& caption,
                                                const QString& folder)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, folder);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->resize(720, 440);
    // The places beside the folder ("Компьютер") shown whole too.
    if (auto* places = dialog->findChild<QSplitter*>())
        places->setSizes({150, 570});
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* view = dialog->findChild<QTreeView*>();
    // The columns are fitted each time a folder finishes loading, since that is when its entries
    // arrive. If either the model or the view is not found, nothing is connected.
    if (model && view)
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view,
                         [view] { SizeColumnsToContents(*view); });
    return dialog;
}

QString AskOpenFile(QWidget* parent, const QString& caption, const QString& folder)
{
    const auto dialog = MakeOpenFileDialog(parent, caption, folder);
    // Cancel, or an acceptance with no file selected, both give an empty string.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

} // namespace gui
