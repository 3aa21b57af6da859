/*
 * Shows one web page in a GTK window on the client's behalf. Command turns the client's lines into
 * GTK and WebKit calls; the signal handlers go the other way, turning what WebKit and the user do
 * into lines that Send prints. Closing is a round trip: Escape, the window's delete event or the
 * page itself yields a close-request, and the window stays until the client answers with close,
 * which ends the main loop. The failed flag links the load handlers, so a broken load is not also
 * reported as finished. GTK must be initialised before the object is made.
 */
#include "platform/webview/helper/HelperWindow.h"

#include <gdk/gdkx.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/webview/WebViewProtocol.h"

namespace platform {
namespace {

// atoi gives 0 for an empty or non-numeric field, so "frame 5 6" yields a width and height of 0:
// Command then moves the window but keeps its size.
int ToInt(const std::string& text) { return std::atoi(text.c_str()); }

std::string TerminationText(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
        case WEBKIT_WEB_PROCESS_CRASHED: return "the web process crashed";
        case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "the web process exceeded its memory limit";
        default: return "the web process was terminated";
    }
}

// Addresses the view itself shows; anything else (tel:, tg:, mailto:, intent:, ...) is handed
// to the client, which decides whether the system opens it.
bool ShownHere(const char* uri) {
    // No address, or one without a colon, names no foreign scheme and stays in the view.
    if (!uri) return true;
    const char* colon = std::strchr(uri, ':');
    if (!colon) return true;
    std::string scheme(uri, static_cast<std::size_t>(colon - uri));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "about" || scheme == "data" || scheme == "blob";
}

// The address is borrowed from the request, so callers must not free it or keep it past their
// callback. Null means there was no action, request or address.
const char* TargetOf(WebKitNavigationAction* action) {
    WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
    return request ? webkit_uri_request_get_uri(request) : nullptr;
}

}  // namespace

HelperWindow::HelperWindow() {
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "casino-webview");
    // It stands in for the client's window: no frame of its own, above it.
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // A game's window.open reaches "create", which opens the page in this same view.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

    // The handlers get this object as a raw pointer, so it must stay at one address while the
    // widgets live; the header deletes copying.
    g_signal_connect(view, "notify::estimated-load-progress", G_CALLBACK(OnProgress), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view, "close", G_CALLBACK(OnPageClose), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnProcessTerminated), this);
    g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
}

HelperWindow::~HelperWindow() {
    // Destroying the window also destroys the view it contains, so the view needs no release of
    // its own.
    if (window) gtk_widget_destroy(window);
}

// Standard output is fully buffered when it is not a terminal, so without the flush events would
// sit here unsent. Free text must be escaped by the caller, since a raw newline would split one
// message into two.
void HelperWindow::Send(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void HelperWindow::Command(const std::string& line) {
    // Split always returns one element more than asked for, so indexing is valid even for an empty
    // line. Verbs with several fields are split again from the raw line, because parts[1] already
    // holds the rest unescaped.
    auto parts = WebViewProtocol::Split(line, 1);
    const std::string& verb = parts[0];
    if (verb == "parent") {
        KeepAbove(std::strtoull(parts[1].c_str(), nullptr, 10));
    } else if (verb == "frame") {
        auto f = WebViewProtocol::Split(line, 4);
        gtk_window_move(GTK_WINDOW(window), ToInt(f[1]), ToInt(f[2]));
        int w = ToInt(f[3]), h = ToInt(f[4]);
        // GTK rejects a resize to zero or less.
        if (w > 0 && h > 0) gtk_window_resize(GTK_WINDOW(window), w, h);
    } else if (verb == "load") {
        // Must be cleared before the new load, or OnLoadChanged would withhold its "finished".
        failed = false;
        webkit_web_view_load_uri(view, parts[1].c_str());
    } else if (verb == "show") {
        gtk_widget_show_all(window);
        gtk_window_present(GTK_WINDOW(window));
        gtk_widget_grab_focus(GTK_WIDGET(view));
    } else if (verb == "eval") {
        auto e = WebViewProtocol::Split(line, 2);
        Evaluate(e[1], e[2]);
    } else if (verb == "close") {
        closing = true;
        gtk_main_quit();
    }
}

// On X11 the window manager keeps a transient window above its parent, the client's window.
void HelperWindow::KeepAbove(unsigned long long xid) {
    GdkDisplay* display = gdk_display_get_default();
    // The id is an X11 window number and means nothing on another display type; 0 says the client
    // has none.
    if (!xid || !GDK_IS_X11_DISPLAY(display)) return;
    GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(xid));
    if (!parent) return;
    // The window may not have been shown yet, and it has no GdkWindow to set the hint on until it
    // is realized.
    gtk_widget_realize(window);
    gdk_window_set_transient_for(gtk_widget_get_window(window), parent);
    g_object_unref(parent);
}

// Evaluation is asynchronous, and the id passed in is gone by the time it ends. OnScriptDone
// therefore gets its own copy, which it must free, and the id lets the client match answers to
// requests.
void HelperWindow::Evaluate(const std::string& id, const std::string& script) {
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, OnScriptDone, g_strdup(id.c_str()));
}

void HelperWindow::OnScriptDone(GObject* view, GAsyncResult* result, gpointer idCopy) {
    std::string id = static_cast<char*>(idCopy);
    g_free(idCopy);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    // A script that throws ends here; its message may span lines, so it is escaped.
    if (!value) {
        Send("result " + id + " error " + WebViewProtocol::Escape(error ? error->message : "unknown error"));
        if (error) g_error_free(error);
        return;
    }
    std::string text;
    if (jsc_value_is_undefined(value)) {
        text = "undefined";
    } else {
        // JSON keeps the type visible: the string 5 comes back with quotes, the number 5 without.
        // A value with no JSON form falls back to its plain string.
        char* json = jsc_value_to_json(value, 0);
        if (!json) json = jsc_value_to_string(value);
        text = json ? json : "";
        g_free(json);
    }
    g_object_unref(value);
    Send("result " + id + " ok " + WebViewProtocol::Escape(text));
}

void HelperWindow::OnProgress(WebKitWebView* view, GParamSpec*, gpointer) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", webkit_web_view_get_estimated_load_progress(view));
    Send(std::string("progress ") + buffer);
}

void HelperWindow::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* me = static_cast<HelperWindow*>(self);
    if (event == WEBKIT_LOAD_COMMITTED) {
        // WebKit shows an HTTP error's own page as a loaded page: to the client it is a failure.
        WebKitWebResource* main = webkit_web_view_get_main_resource(view);
        WebKitURIResponse* response = main ? webkit_web_resource_get_response(main) : nullptr;
        // Status 0 stands for a load without an HTTP response, such as about:blank. With 404 the
        // client gets "failed HTTP status 404", and the finish event that follows is dropped
        // below.
        guint status = response ? webkit_uri_response_get_status_code(response) : 0;
        if (status >= 400) {
            me->failed = true;
            Send("failed HTTP status " + std::to_string(status));
        }
    }
    if (event != WEBKIT_LOAD_FINISHED || me->failed) return;
    // This is the address after redirects, so it can differ from the one in the load command.
    const char* uri = webkit_web_view_get_uri(view);
    Send("finished " + WebViewProtocol::Escape(uri ? uri : ""));
}

gboolean HelperWindow::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
    // WebKit still emits a finished event after a failure; the flag keeps it from reaching the
    // client.
    static_cast<HelperWindow*>(self)->failed = true;
    Send("failed " + WebViewProtocol::Escape(error ? error->message : "load failed"));
    return TRUE;  // the client says what failed, over its own screen
}

void HelperWindow::OnPageClose(WebKitWebView*, gpointer) { Send("close-request page"); }

// A navigation to an address that is no web page goes to the client; the page stays as it is.
gboolean HelperWindow::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    const char* uri = TargetOf(
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
    // Past this line the address cannot be null, since ShownHere accepts null.
    if (ShownHere(uri)) return FALSE;
    Send("external " + WebViewProtocol::Escape(uri));
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// window.open and target=_blank: the game has one window, so the page opens in it.
GtkWidget* HelperWindow::OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
    const char* uri = TargetOf(action);
    // An empty or external address loads nothing. Returning null tells WebKit that no second view
    // was made.
    if (uri && *uri && ShownHere(uri)) webkit_web_view_load_uri(view, uri);
    return nullptr;
}

// The page runs in WebKit's separate web process, so this process survives its crash and can
// report it.
void HelperWindow::OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
    Send("died " + WebViewProtocol::Escape(TerminationText(reason)));
}

gboolean HelperWindow::OnKey(GtkWidget*, GdkEventKey* event, gpointer) {
    // Handled on the window before the focused view gets the key, so the page does not see Escape
    // or Back.
    if (event->keyval != GDK_KEY_Escape && event->keyval != GDK_KEY_Back) return FALSE;
    Send("close-request key");
    return TRUE;
}

// The client decides: it answers with "close" when the view may go.
gboolean HelperWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    // Returning TRUE stops GTK from destroying the window, which would leave the window and view
    // pointers dangling. Once close has arrived there is nothing left to ask.
    if (!static_cast<HelperWindow*>(self)->closing) Send("close-request window");
    return TRUE;
}

}  // namespace platform
