#pragma once
// The general switches and the one remembered folder: everything the
// settings file keeps that is not an image adjustment.

#include <string>
#include <vector>

#include "filelist/file_type_table.h"

namespace lumivo {

// Member values are those of a first start (no settings file). AutoSave and
// the file types start as a missing key reads them: otherwise a first folder
// adds nothing and every setting is lost at closing.
struct ProgramOptions {
  bool StartPreview = true;
  bool MouseHints = true;
  bool FileListHints = true;
  bool ShowErrors = false;
  bool KeepFolderStructure = true;
  bool AlwaysNumber = true;
  bool OnlyFileNames = true;
  bool KeepExif = true;
  // Under KeepExif: the output carries no GPS data and no places.
  bool RemoveLocation = false;
  // Pictures with a profile of their own become sRGB; the output then
  // carries no profile.
  bool ConvertToSrgb = false;
  // An entry whose output name (before any numbering) exists already is
  // skipped: for repeated runs into one folder. Means nothing while
  // AlwaysNumber is on, which never meets a taken name.
  bool SkipExisting = false;
  bool AutoSave = true;
  FileTypeChecks FileTypeChecked = kAllFileTypesChecked;
  std::string LastOutputFolder;      // ends in "/" when set

  friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

// The main window's top-left corner in screen pixels.
struct WindowPosition {
  int Left = 10;
  int Top = 10;

  friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

}  // namespace lumivo
