/*
 * Holds the usage text that --help prints for oblegstat: how the report folder is given, what the
 * run writes beside it and into the chronicle, and what each option word does.
 */
#include "analyzer/run/help_text.h"

namespace obleg::analyzer {

std::string_view analyzerHelpText() {
  // The option words and the rule that an argument longer than three characters is the folder
  // describe applyOptionWord and parseArguments, so a change there needs the same change here.
  return "Użycie: oblegstat [słowa opcji] [katalog z raportami]\n"
         "\n"
         "Czyta zapisane strony raportów z bitew (*.htm, *.html) z jednego katalogu i zapisuje\n"
         "obok nich statystyki: stronę raport_KATALOG.html, strony oblężeń i graczy, stronę\n"
         "klanów, tabelę tabela_KATALOG.csv i pliki powtórek .zrd dla programu oblegplay.\n"
         "Oblężenia wojny zapisuje też do kroniki: bazy kronika.sqlite w katalogu, który\n"
         "zawiera katalog z raportami.\n"
         "\n"
         "Słowa opcji:\n"
         "  t1   pełny raport (tak jest bez opcji)\n"
         "  t2   raport skrótowy: bez wpisów oblężeń i bez stron graczy\n"
         "  o1   przyjmuje raporty z areny\n"
         "  o2   przyjmuje raporty z oblężeń\n"
         "  o3   przyjmuje raporty z wypraw\n"
         "  nc   bez prośby o Enter na końcu\n"
         "  bk   bez kroniki: wojna nie trafia do bazy kronika.sqlite\n"
         "Argument dłuższy niż trzy znaki to katalog z raportami.\n"
         "\n"
         "Bez argumentów program prosi o wybranie dowolnego pliku w katalogu z raportami,\n"
         "a potem o słowa opcji, po jednym w wierszu; pusty wiersz kończy.\n"
         "\n"
         "Przykład: oblegstat t1 nc o2 raporty/oblezenie\n"
         "\n"
         "  --help      ta pomoc\n"
         "  --version   wersja programu\n";
}

}  // namespace obleg::analyzer
