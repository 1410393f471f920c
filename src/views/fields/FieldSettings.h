#pragma once
// TDMFieldSettings: reads and writes the user's print choices of field
// describers (views/fields/FieldDescriber.h) in the field settings file
// "morvane.fields.xml" of the configuration folder.
//
// The file holds one element per describer (its xmlName) below the document
// element FieldSettings (V = "5.0"); values are element texts, and what
// equals the default (width 10, empty caption, print false) is not written.
// Saving a describer replaces only its own element: the sections of the
// other describers stay as they were. Every write goes through a temporary
// file and a rename, so a failed write leaves the old file whole.

#include <QString>

namespace morv {

class TMorvFieldDescriber;

class TDMFieldSettings {
 public:
  TDMFieldSettings() = default;

  // The file read and written: FileName when set, else SC_CONFIGFILE_FIELDS,
  // else "morvane.fields.xml" in the configuration folder.
  QString FileName;
  QString SettingsFile() const;

  // Writes ADescriber's element into the file, keeping the elements of the
  // other describers. False, with the reason in AErrorText, when the
  // describer has no xmlName or the file can't be written; the old file is
  // then unchanged.
  bool SaveFieldSettings(TMorvFieldDescriber* ADescriber, QString* AErrorText = nullptr);
  // Reads ADescriber's element into its fields. Without a readable file the
  // describer keeps its values; without its element in the file only the
  // active configuration goes back to 0. Data names the describer doesn't
  // hold are skipped, configurations beyond the tenth ignored.
  void LoadFieldSettings(TMorvFieldDescriber* ADescriber);

 private:
  TMorvFieldDescriber* FFieldDescriber = nullptr;  // the describer being read or written
};

// The program's one instance.
TDMFieldSettings& DMFieldSettings();

}  // namespace morv
