// casino-webview: the desktop client's in-app web view, in a process of its own so that GTK's
// main loop and a crashing page never touch the client. The client starts it with pipes on
// standard input and output and speaks the line protocol of WebViewProtocol.h.
#include <gtk/gtk.h>

#include <csignal>
#include <string>

#include "platform/webview/helper/HelperWindow.h"

namespace {

gboolean OnInput(GIOChannel* channel, GIOCondition condition, gpointer data) {
    auto* window = static_cast<platform::HelperWindow*>(data);
    if (condition & G_IO_IN) {
        gchar* line = nullptr;
        gsize length = 0;
        GIOStatus status = g_io_channel_read_line(channel, &line, &length, nullptr, nullptr);
        if (status == G_IO_STATUS_NORMAL && line) {
            std::string text(line, length);
            g_free(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            window->Command(text);
            return TRUE;
        }
        g_free(line);
        if (status == G_IO_STATUS_AGAIN) return TRUE;
    }
    // The client went away: so does its web view.
    gtk_main_quit();
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    // A client that died must not take this process down with a write error.
    std::signal(SIGPIPE, SIG_IGN);
    if (!gtk_init_check(&argc, &argv)) {
        platform::HelperWindow::Send("died no display for the web view");
        return 1;
    }
    platform::HelperWindow window;
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_channel_set_encoding(input, nullptr, nullptr);
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &window);
    platform::HelperWindow::Send("ready");
    gtk_main();
    g_io_channel_unref(input);
    return 0;
}
