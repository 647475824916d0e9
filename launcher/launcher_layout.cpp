/*
 * Holds the single table of the launcher window's controls. Each row gives a kind, a box (x, y,
 * width, height), a text, an optional tooltip and the form that enables it. Rows follow the
 * LauncherControl values, so launcherControl indexes the table by value.
 */
#include "launcher/launcher_layout.h"

namespace obleg::launcher {

namespace {

using C = LauncherControl;
using K = ControlKind;
using E = EnabledWith;

// The frame spans 10 to 590 vertically. The progress view starts below it at 595 and is 740 - 605
// = 135 high, ending at 730 and leaving a 10-pixel margin. The link entry shares the list's
// top-left corner and is kLinkListTopInset high; its later row puts it over the list's top strip.
constexpr LauncherLayout kLayout{{
    {C::frame, K::groupFrame, {10, 10, 580, 580}, "Etap 1", nullptr, E::always},
    {C::heading, K::heading, {100, 50, 300, 100}, "Wybierz formę analizy raportu", nullptr,
     E::always},
    {C::singleOption, K::optionButton, {100, 100, 300, 25}, "Analiza pojedyńczego raportu",
     "gdy szybko chcesz zozbaczyć statystykę", E::always},
    {C::singleLink, K::editField, {100, 130, 280, 25}, "", nullptr, E::singleReport},
    {C::videoBox, K::checkBox, {100, 160, 300, 25}, "Po zakończeniu pokaż wideo analizę.", nullptr,
     E::singleReport},
    {C::multiOption, K::optionButton, {100, 250, 300, 25}, "Analizy kilku raportów",
     "gdy chcesz zrobić statystykę z wojny, sparingów", E::always},
    {C::addButton, K::pushButton, {400, 250, 100, 25}, "Dodaj link", nullptr, E::severalReports},
    {C::linkList, K::listBox, {100, 280, 400, 150}, "", nullptr, E::severalReports},
    {C::linkEntry, K::editField, {100, 280, 280, kLinkListTopInset}, "", nullptr,
     E::severalReports},
    {C::removeButton, K::pushButton, {150, 440, 100, 25}, "Usuń", nullptr, E::severalReports},
    {C::clearButton, K::pushButton, {350, 440, 100, 25}, "Wyczyść", nullptr, E::severalReports},
    {C::folderLabel, K::fieldLabel, {100, 470, 150, 25}, "Katalog dla raportu:", nullptr,
     E::severalReports},
    {C::folderField, K::editField, {250, 470, 250, 25}, "", nullptr, E::severalReports},
    // What the analyzer prints, and which page is being fetched; below the frame.
    {C::progressView, K::textView, {10, 595, 580, kLauncherHeight - 605}, "", nullptr, E::always},
    {C::analyseButton, K::pushButton, {400, 550, 150, 25}, "Analizuj raport", nullptr, E::always},
    {C::reportBox, K::checkBox, {100, 550, 300, 25}, "Po zakończeniu pokaż raport.",
     "Po zakończeniu analizy otwiera stronę podsumowania w przeglądarce.", E::always},
    {C::chronicleButton, K::pushButton, {400, 510, 150, 25}, "Kronika",
     "Otwiera w przeglądarce kronikę wszystkich wojen z katalogu nad katalogiem raportu.",
     E::chronicle},
}};

}  // namespace

// Returns the one constexpr table, so every caller reads the same rows for the program's whole
// run.
const LauncherLayout& launcherLayout() { return kLayout; }

}  // namespace obleg::launcher
