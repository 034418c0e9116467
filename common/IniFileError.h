#pragma once
// A settings write that the system refused. Its own type, so the close of the main window
// can tell it from other faults; the message is UTF-8 and names the file.

#include "common/Exception.h"

class EIniFileError : public Exception {
public:
    using Exception::Exception;
};
