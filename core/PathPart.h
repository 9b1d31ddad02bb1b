#pragma once
// Parts of a file path by part code, into a caller buffer of 1024 bytes.

// Part codes: 1 drive, 2 folder, 3 name, 4 extension (with its point),
// 11 drive and folder, 12 name and extension; any other code gives an
// empty text. A part that does not fit the buffer raises
// platform::FileError and leaves the buffer untouched.
void GetPathPart(const char* path, char* out, int part);
