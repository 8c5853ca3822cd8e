#include "command_line.h"

#include <algorithm>

namespace {

// Switches are matched without regard to case, in ASCII as the framework's own names are.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

// A leading '-' always starts a switch; a leading '/' only before a switch the framework knows,
// as it also starts every absolute path.
bool IsKnownSwitch(const std::string& name) {
    static const char* const kSwitches[] = {"p", "pt", "dde", "embedding", "automation", "register",
                                            "regserver", "unregister", "unregserver"};
    const std::string lower = Lower(name);
    return std::any_of(std::begin(kSwitches), std::end(kSwitches), [&](const char* known) { return lower == known; });
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool flag = arg.size() > 1 && (arg[0] == '-' || (arg[0] == '/' && IsKnownSwitch(arg.substr(1))));
        info.ParseParam(flag ? arg.c_str() + 1 : arg.c_str(), flag, i + 1 == args.size());
    }
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
    if (flag) {
        const std::string text = Lower(param);
        if (text == "pt")
            m_nShellCommand = FilePrintTo;
        else if (text == "p")
            m_nShellCommand = FilePrint;
        else if (text == "dde")
            m_nShellCommand = FileDDE;
        else if (text == "unregister" || text == "unregserver")
            m_nShellCommand = AppUnregister;
    } else if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
    } else if (m_nShellCommand == FilePrintTo && printToParams_ < 3) {
        CString* fields[] = {&m_strPrinterName, &m_strDriverName, &m_strPortName};
        *fields[printToParams_++] = param;
    }
    if (last && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}
