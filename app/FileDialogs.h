#pragma once
// The one door through which the program asks the user for a file or a folder: Qt's own file
// dialog (never the platform's), so that it looks the same everywhere and tests can answer it
// with QTest. The dialog is modal and carries the object name "FileDialogDoor".

#include <QString>
#include <QStringList>

class QWidget;

namespace filedialogs {

// A save question: caption, the proposed path (its folder is where the dialog starts), the
// filters joined by ";;" and the filter selected first (may be empty). Answers the chosen path,
// empty when cancelled; *chosenFilter (may be null) gets the filter the user left selected.
QString AskSaveFile(QWidget *parent, const QString &caption, const QString &proposal, const QString &filters,
                    const QString &selectedFilter = QString(), QString *chosenFilter = nullptr);
// An open question for an existing file, starting in folder; empty when cancelled.
QString AskOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filters);
// The same for several existing files; empty when cancelled.
QStringList AskOpenFiles(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters);
// A folder question, starting in folder, folders only; empty when cancelled.
QString AskFolder(QWidget *parent, const QString &caption, const QString &folder);

} // namespace filedialogs
