#pragma once
// The copy of the options file that a plan keeps. No access code and no password ever goes into
// a plan: the copy leaves them out, and restoring a copy keeps the station's own.
#include <QList>
#include <QString>

namespace qdl {

struct OptionsKey {
    QString section;
    QString key;
};

// Every key of the options file that holds an access code or a password (the two access codes,
// the publishing passwords of both targets, and the places where older versions kept them).
QList<OptionsKey> optionsSecretKeys();
bool isOptionsSecret(const QString &section, const QString &key);

// The options file's whole text, line by line as it stands, without the lines of the secret
// keys. A null text when the file is missing or cannot be read.
QString optionsTextWithoutSecrets(const QString &iniPath);

// Rewrites the options file at `iniPath` from a plan's copy `planText`, in one atomic write:
// every line of the copy except its secret keys, with the station's own secret keys (as its
// options file holds them now) in their place. False, with the file left as it was, when the copy
// is empty, the station's file cannot be read, or the file cannot be written.
bool restoreOptionsText(const QString &iniPath, const QString &planText);

} // namespace qdl
