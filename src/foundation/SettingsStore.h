#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace quorlin {

/// The program's settings: single typed values under a key, each call reading or writing one of them.
///
/// The root "HKCU" (the current user's part of the registry) is a per-user settings file, an INI file whose
/// sections are key paths such as "Software\Pellowyn\Defaults". Key and value names are compared without
/// regard to case, and a key holds the keys whose paths begin with its own. A root text that names an
/// existing file in place of a root name selects INI mode: the key is the section, the value name the
/// entry, and an INI file holds text only.
///
/// Value types are one letter, in either case: "S" text, "D" a 32-bit signed number, "B" a Boolean. A value
/// is read as the letter says, whatever was written; text that does not fit the letter is invalid data.
///
/// No operation throws or shows anything: each answers a SettingsResult, and a read that fails leaves the
/// caller's default in place. They are called on the user-interface thread; each reads the file afresh, and
/// a write replaces the per-user file whole, under a lock that other instances of the program respect.
enum class SettingsResult : std::int32_t {
    ok = 0,
    /// The key, value, section or entry does not exist.
    notFound = 2,
    /// The settings file or the INI file cannot be read or written.
    fileError = 5,
    /// The stored text is not of the type that the letter asks for.
    invalidData = 13,
    /// The other registry roots, which have no store on this system, and key operations on an INI file.
    unsupported = 50,
    /// An unknown type letter, a value that its type cannot hold, or a name that the file cannot hold.
    invalidParameter = 87,
    /// The root text is neither a root name nor an existing file; an INI file asked to store anything but
    /// text; no match for fReadIniFuzzy.
    unhandled = 99,
};

/// The root of the current user's settings, and the keys that the program keeps there.
inline constexpr char userRoot[] = "HKCU";
inline constexpr char defaultsKey[] = "Software\\Pellowyn\\Defaults";
inline constexpr char preferencesKey[] = "Software\\Pellowyn\\Preferences";
inline constexpr char windowsKey[] = "software\\Pellowyn\\Windows";

/// The per-user settings file: "settings.ini" in the application's configuration folder, which follows the
/// organisation and application names that the host sets, unless setUserSettingsPath chose another.
QString userSettingsPath();
/// Puts the per-user settings in another file, for instance a temporary one; empty restores the default.
void setUserSettingsPath(const QString& path);

/// Puts the stored value, or `defaultValue` when the read fails, into `value`: a QString, a qint32 or a bool
/// as the letter says.
SettingsResult fReadValue(const QString& topKeyOrFile, const QString& subKeyOrSection,
                          const QString& valueName, const QString& valueType, const QVariant& defaultValue,
                          QVariant& value);
/// Stores the value, creating its key. A "D" value must be a whole number within 32 bits, a "B" value a
/// Boolean, a number or the text "True" or "False".
SettingsResult fWriteValue(const QString& topKeyOrFile, const QString& subKeyOrSection,
                           const QString& valueName, const QString& valueType, const QVariant& value);

/// Deletes the key `keyName` below `subKey`, with everything below it: ok also when it did not exist, but
/// notFound when `subKey` does not.
SettingsResult fDeleteKey(const QString& topKey, const QString& subKey, const QString& keyName);
/// Deletes the value: ok also when it did not exist. In INI mode the entry, when it exists, is left empty.
SettingsResult fDeleteValue(const QString& topKeyOrFile, const QString& subKeyOrSection,
                            const QString& valueName);
/// Appends the names of the key's direct subkeys to `values`, each followed by a NUL, then one more NUL
/// (two NULs when there is none).
SettingsResult fEnumKey(const QString& topKey, const QString& subKey, QString& values);
/// Appends "name=value" for each value of the key, each followed by a NUL, then one more NUL. In INI mode
/// `values` becomes the section's lines in that form instead.
SettingsResult fEnumValue(const QString& topKeyOrIniFile, const QString& subKeyOrSection, QString& values);
/// Reads an INI file leniently: the first section whose header holds `section`, compared without regard to
/// case and followed by "]" or a blank, and in it the first line that begins with `iniEntry`. On a match
/// `value` becomes the text after its first "=" and `section` the header's own name; otherwise `value` is
/// `defaultValue`.
SettingsResult fReadIniFuzzy(const QString& iniFile, QString& section, const QString& iniEntry,
                             const QString& defaultValue, QString& value);

} // namespace quorlin
