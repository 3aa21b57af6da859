#pragma once
// The helper's one window: an undecorated GTK window holding a WebKitGTK view, placed over
// the client's window. It reads commands from standard input and writes events to standard
// output (see WebViewProtocol.h), all on GTK's main loop.
#include <webkit2/webkit2.h>

#include <string>

namespace platform {

class HelperWindow {
public:
    HelperWindow();
    ~HelperWindow();
    HelperWindow(const HelperWindow&) = delete;
    HelperWindow& operator=(const HelperWindow&) = delete;

    // One command line from the client.
    void Command(const std::string& line);
    static void Send(const std::string& line);

private:
    void KeepAbove(unsigned long long xid);
    void Evaluate(const std::string& id, const std::string& script);
    static void OnProgress(WebKitWebView* view, GParamSpec*, gpointer self);
    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
    static void OnPageClose(WebKitWebView*, gpointer self);
    static void OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
    static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
    static void OnScriptDone(GObject* view, GAsyncResult* result, gpointer idCopy);

    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    bool failed = false;
    bool closing = false;
};

}  // namespace platform
