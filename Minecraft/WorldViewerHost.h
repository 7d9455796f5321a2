#pragma once
// The world viewer's one door to the user: a message box with an answer and opening an address.
// The world code builds without widgets, so the import dialog installs a host of its own while
// it is open and tests install recording fakes. The default host stands for nobody being there:
// it writes the text to the log stream, answers Cancel and opens nothing.

#include <QString>

class WorldViewerHost {
public:
    virtual ~WorldViewerHost() = default;
    // Takes a text and a box mode (0 OK, 1 OK and Cancel). Answers 1 for OK, 0 for Cancel.
    virtual int ShowMessage(const QString &text, int mode);
    // Takes an address (a URL) and opens it in the desktop's viewer.
    virtual void OpenAddress(const QString &address);
};

// Answers the installed host; never null.
WorldViewerHost *GetWorldViewerHost();
// Takes a host (null puts the default back) and installs it. Answers the host it replaced.
WorldViewerHost *SetWorldViewerHost(WorldViewerHost *host);
