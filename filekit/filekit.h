#pragma once
// File choosers of the system and two small text utilities.
//
// Every result goes into a caller-owned buffer of FILEKIT_BUFFER_SIZE
// bytes. Paths are UTF-8 with "/" separators and are never cut: a path
// that does not fit the buffer (more than 1023 bytes) raises
// platform::FileError instead, as does a chosen file that cannot be opened
// or created. The DXF, NC and schedule dialogs each remember the folder of
// the last file chosen in them while the library is loaded (at first "/",
// for the NC dialog the current folder).
#include <string>

#include "platform/file_error.h"

class QWidget;

#if defined(FILEKIT_BUILD)
#define FILEKIT_API __attribute__((visibility("default")))
#else
#define FILEKIT_API
#endif

inline constexpr int FILEKIT_BUFFER_SIZE = 1024;

// General open (open != 0) or save (open == 0) dialog. The filter is in
// text|pattern pairs ended by "||". The initial folder is put into result
// first; on OK the chosen file is opened for reading (open) or created
// when missing, an existing one left unchanged (save), its full path goes
// into result and the answer is 1. Cancel gives 0 with result holding the
// initial folder.
FILEKIT_API int es_GetFileNameDlg(const std::string& initialFolder,
                                  const std::string& defaultExtension,
                                  const std::string& fileName, const std::string& filter,
                                  const std::string& title, char* result, int open);

// Native drawings: mode 1 or 3 opens (several files may be chosen), mode 2
// saves; path holds the initial file name and receives the answer. With
// several files chosen, "qelProjFile.pj2" is written into their folder,
// one path per line, and its path is the answer. Any other mode shows no
// dialog and answers with path as it is. Cancel gives 0, path unchanged.
FILEKIT_API int es_fn_qel(int mode, char* path);

// DXF files: mode 1 opens and reads the chosen file, mode 2 saves (asks
// before overwriting, opens nothing). The remembered folder is put into
// result first; on OK result receives the path and the answer is 1.
FILEKIT_API int es_fn_dxf(int mode, char* result);

// NC programs: mode 1 opens and reads the chosen file ("Draw NC"), mode 2
// saves ("export NC"); otherwise as es_fn_dxf.
FILEKIT_API int es_fn_nc(int mode, char* result);

// Contour schedules: mode 1 opens and reads, mode 0 saves and only returns
// the path (the schedule writer replaces the file); otherwise as es_fn_dxf.
FILEKIT_API int es_fn_sdl(int mode, char* result);

// Folder chooser owned by owner, starting in the folder of the path in the
// buffer; the chosen folder goes into path and the answer is 1, else 0 and
// path unchanged.
FILEKIT_API int es_fn_dir(QWidget* owner, char* path);

// File-name clean-up before a chosen path is opened: every character of a
// path is kept, so the name comes back as it was.
FILEKIT_API void ed_FNameDBQurtaitClear(char* name);

// Today's local date as "%d月 %d日 %d年 " (month, day, year; each -1 when
// the date is unknown). A buffer that cannot take it gets the message
// "文字列の複写に失敗しました".
FILEKIT_API void ed_GetTodayDateString(char* buffer);
