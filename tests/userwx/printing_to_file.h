#pragma once

#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace lvtest {

// Printing as the user does it, to a file, for this one's lifetime: GTK's own print dialog, with
// GTK's printer that writes a PDF file (the only one here), answered Print as soon as it has
// chosen that printer. A dialog still unanswered after patience_A is answered Cancel, so that
// nothing waits for ever.
class PrintingToFile {
public:
  PrintingToFile(wxPrintData& data_A, const std::filesystem::path& file_A,
                 std::chrono::seconds patience_A = std::chrono::seconds(10))
      : deadline_M(std::chrono::steady_clock::now() + patience_A) {
    GtkSettings* settings = gtk_settings_get_default();
    gchar* backends = nullptr;
    g_object_get(settings, "gtk-print-backends", &backends, nullptr);
    backends_M = backends ? backends : "";
    g_free(backends);
    // Without a print server, GTK's other printers keep the dialog waiting for their list.
    g_object_set(settings, "gtk-print-backends", "file", nullptr);
    data_A.SetPrinterName("Print to File");
    gchar* address = g_filename_to_uri(file_A.c_str(), nullptr, nullptr);
    gtk_print_settings_set(
        static_cast<wxGtkPrintNativeData*>(data_A.GetNativeData())->GetPrintConfig(),
        GTK_PRINT_SETTINGS_OUTPUT_URI, address);
    g_free(address);
    ticks_M.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { answer(); });
    ticks_M.Start(20);
  }
  ~PrintingToFile() {
    ticks_M.Stop();
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", backends_M.c_str(), nullptr);
  }
  PrintingToFile(const PrintingToFile&) = delete;
  PrintingToFile& operator=(const PrintingToFile&) = delete;

  // When the dialog was answered Print; none while it has not been.
  std::optional<std::chrono::steady_clock::time_point> printed_from_dialog;

private:
  void answer() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
      auto* window = static_cast<GtkWidget*>(item->data);
      if (!GTK_IS_DIALOG(window) || !gtk_widget_get_visible(window) ||
          std::string_view(G_OBJECT_TYPE_NAME(window)) != "GtkPrintUnixDialog")
        continue;
      GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
      if (print && gtk_widget_is_sensitive(print)) {
        printed_from_dialog = std::chrono::steady_clock::now();
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
      } else if (std::chrono::steady_clock::now() > deadline_M) {
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
      }
    }
    g_list_free(windows);
  }

  std::chrono::steady_clock::time_point deadline_M;
  std::string backends_M;
  wxTimer ticks_M;
};

// The file that GTK's printer to a file is set to write by data_A, which its print dialog offers
// the next time; none where data_A names none.
inline std::optional<std::filesystem::path> file_to_print_to(wxPrintData& data_A) {
  const char* address = gtk_print_settings_get(
      static_cast<wxGtkPrintNativeData*>(data_A.GetNativeData())->GetPrintConfig(),
      GTK_PRINT_SETTINGS_OUTPUT_URI);
  gchar* file = address ? g_filename_from_uri(address, nullptr, nullptr) : nullptr;
  if (!file)
    return std::nullopt;
  std::filesystem::path path(file);
  g_free(file);
  return path;
}

// The pages of a PDF file as its page tree counts them (the first "/Count"); none when there is no
// such file, 0 when it is no PDF or has no page tree.
inline std::optional<int> pdf_pages(const std::filesystem::path& path_A) {
  std::ifstream in(path_A, std::ios::binary);
  if (!in)
    return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr std::string_view key = "/Count ";
  const std::size_t at = text.find(key);
  if (!text.starts_with("%PDF") || at == std::string::npos)
    return 0;
  int pages = 0;
  for (std::size_t digit = at + key.size();
       digit < text.size() && text[digit] >= '0' && text[digit] <= '9' && pages < 1'000'000;
       ++digit)
    pages = pages * 10 + (text[digit] - '0');
  return pages;
}

} // namespace lvtest
