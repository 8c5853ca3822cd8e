// The command line of the application: what it asks for, read from the process's arguments.
#pragma once

#include <string>
#include <vector>

#include "cstring.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 } m_nShellCommand = FileNew;

    virtual ~CCommandLineInfo() = default;
    // One argument: a switch without its leading '/' or '-' (`flag` TRUE), or a parameter.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

private:
    int printToParams_ = 0;
};

// Hands each of `args` (the arguments without the program's name) to info.ParseParam, telling
// switches from parameters.
void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info);
