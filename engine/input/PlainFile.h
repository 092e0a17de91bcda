#pragma once

#include <string>

#include <sys/types.h>

// Opening the files a run reads (names.dat, the project, the CPT side file) as the program opens
// its own (text/PlainFileOpen.h), with the engine's messages in capitals.

// What a file that is not a plain file is, for a message ("A FIFO"); empty for a plain file.
std::string NotPlainFileKind(mode_t mode);

struct TPlainFile
{
    int fd = -1;          // the open file, or -1
    std::string notPlain; // what the path is when it is not a plain file ("A FIFO")
    off_t size = 0;       // the open file's size when it was opened
};

// Opens path for reading when it is, or becomes, a plain file. Anything else is looked at, not
// opened; one put there in between is opened without waiting and closed again at once. The
// caller closes fd.
TPlainFile OpenPlainFile(const std::string& path);
