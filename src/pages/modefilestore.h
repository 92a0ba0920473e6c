#pragma once
// The PC mode files of one kind in the "Mode" folder beside the executable:
// whole parameter sets (".q9dat", the system settings page) or hidden presets
// (".qvxdat", the hidden system page). Both pages hand their files to this
// class, which holds what a file goes through: the name check, the listing
// and the chosen file, the save with its replace question, the read and the
// delete with its prompt, messages included.
//
// Files are outside input. A typed name is one plain file name; no path ever
// leaves the folder. A file is read whole, must have its kind's exact size,
// and the model takes it all or nothing. A save replaces an old file
// atomically and asks first whenever the disk holds that name at that moment.
// The chosen file is kept by name: a relisting leaves it on its file, or
// drops it when the file is no longer listed, so an upload never takes a
// file the user did not choose.
#include <QString>
#include <QStringList>
#include <functional>

class CByteReader;
class CByteWriter;
class QWidget;

class CModeFileStore
{
public:
    struct SKind
    {
        QString strExt;       // with its dot
        qint64 nFileSize;     // every file of the kind has exactly this size
        int nMaxFiles;        // most names a listing keeps; 0: no limit
        bool bCreateFolder;   // a save creates a missing folder (else it fails)
    };
    static constexpr int kMaxNameLen = 20;

    explicit CModeFileStore(SKind kind);

    // Empty when name (without the extension) is one plain file name of at
    // most kMaxNameLen characters: not empty, not starting with '.', without
    // path separators, ':', wildcards or control characters. Else the reason.
    static QString CheckFileName(const QString& name);
    // A listed file's name as the list shows it: up to its last '.'.
    static QString ShownName(const QString& fileName);

    // The folder; empty: "Mode" beside the executable. Tests set their own.
    void SetFolder(const QString& folder) { m_strFolderOverride = folder; }
    QString Folder() const;
    const QString& Ext() const { return m_kind.strExt; }

    // ---- listing
    // Reads the folder: its regular files of the kind with a valid name,
    // sorted by name. The chosen file stays chosen while it is listed.
    int List();
    const QStringList& Names() const { return m_names; }
    int Count() const { return int(m_names.size()); }

    // ---- the chosen file
    void Select(int nRow);             // a row of the last listing; others change nothing
    int SelectedRow() const;           // −1: none
    const QString& SelectedName() const { return m_strSelName; }

    // ---- the pages' buttons
    // Save Data To PC: the trimmed typed name plus the extension. Empty:
    // nothing. An invalid name, a refused replace or a failed write (the old
    // file stays as it was) give false; true: written, the caller relists.
    bool Save(QWidget* pParent, const QString& typed, const std::function<void(CByteWriter&)>& fnWrite);
    // Load File Data after the connection check: asks for a chosen file and
    // the upload confirmation, then hands the whole file to fnRead, which
    // takes it all or nothing. False (with "File read Error" when the file
    // would not do) when nothing was taken.
    bool Load(QWidget* pParent, const std::function<bool(CByteReader&)>& fnRead);
    // The delete prompt for a listed row; on OK deletes that file (only while
    // it is still a plain file in the folder). True when confirmed: the
    // caller relists.
    bool Delete(QWidget* pParent, int nRow);

private:
    // The path of a listed file name inside the listing's folder, or empty
    // when the name is not one of the kind (a stale or odd name never leads
    // outside).
    QString PathOf(const QString& fileName) const;

    SKind m_kind;
    QString m_strFolderOverride;
    QString m_strListFolder;    // the folder of the last listing
    QStringList m_names;        // file names with extension, no path
    QString m_strSelName;
};
