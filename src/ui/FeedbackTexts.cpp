#include "ui/FeedbackTexts.h"

#include <map>

namespace Lexilink {

namespace {

const FeedbackTexts kEnglish{
    "Already found", "Not a word of this level: counted as an extra word", "Not a word of this level: already counted",
    "Not in the word list", "Too short: words have three letters or more",
    "WORDS", "WORDS OF THE LEVEL", "Level words", "Extra words you found", "none",
    "Other words the wheel can spell: {0}", "SHOW", "CLOSE",
    "STATS", "STATISTICS", "Levels completed", "Words found", "Extra words found", "Hints used", "Coins earned",
    "Coins spent", "Days played", "Daily puzzle streak", "Best daily streak"};

const std::map<std::string, FeedbackTexts>& Table() {
    static const std::map<std::string, FeedbackTexts> kTable = {
        {"TR", {"Zaten bulundu", "Bu seviyenin kelimesi değil: bonus kelime sayıldı",
                "Bu seviyenin kelimesi değil: zaten sayıldı", "Kelime listesinde yok",
                "Çok kısa: kelimeler en az üç harflidir", "KELİMELER", "SEVİYENİN KELİMELERİ", "Seviye kelimeleri",
                "Bulduğun bonus kelimeler", "yok", "Çarktan çıkan diğer kelimeler: {0}", "GÖSTER", "KAPAT",
                "İSTATİSTİK", "İSTATİSTİKLER", "Tamamlanan seviyeler", "Bulunan kelimeler", "Bulunan bonus kelimeler",
                "Kullanılan ipuçları", "Kazanılan altın", "Harcanan altın", "Oynanan gün",
                "Günlük bulmaca serisi", "En iyi günlük seri"}},
        {"EN", kEnglish},
        {"AZ", {"Artıq tapılıb", "Bu səviyyənin sözü deyil: bonus söz sayıldı",
                "Bu səviyyənin sözü deyil: artıq sayılıb", "Söz siyahısında yoxdur",
                "Çox qısa: sözlər ən azı üç hərflidir", "SÖZLƏR", "SƏVİYYƏNİN SÖZLƏRİ", "Səviyyə sözləri",
                "Tapdığın bonus sözlər", "yoxdur", "Çarxdan çıxan digər sözlər: {0}", "GÖSTƏR", "BAĞLA",
                "STATİSTİKA", "STATİSTİKA", "Tamamlanan səviyyələr", "Tapılan sözlər", "Tapılan bonus sözlər",
                "İstifadə olunan ipucular", "Qazanılan qızıl", "Xərclənən qızıl", "Oynanılan günlər",
                "Gündəlik tapmaca seriyası", "Ən yaxşı gündəlik seriya"}},
        {"RU", {"Уже найдено", "Не из этого уровня: засчитано как бонусное слово",
                "Не из этого уровня: уже засчитано", "Нет в словаре",
                "Слишком короткое: нужно не меньше трёх букв", "СЛОВА", "СЛОВА УРОВНЯ", "Слова уровня",
                "Найденные бонусные слова", "нет", "Другие слова из колеса: {0}", "ПОКАЗАТЬ",
                "ЗАКРЫТЬ", "СТАТИСТИКА", "СТАТИСТИКА", "Пройдено уровней", "Найдено слов",
                "Найдено бонусных слов", "Использовано подсказок", "Заработано монет", "Потрачено монет",
                "Дней в игре", "Серия ежедневных головоломок", "Лучшая серия"}},
        {"ES", {"Ya encontrada", "No es de este nivel: cuenta como palabra extra",
                "No es de este nivel: ya se contó", "No está en la lista de palabras",
                "Demasiado corta: mínimo tres letras", "PALABRAS", "PALABRAS DEL NIVEL",
                "Palabras del nivel", "Palabras extra encontradas", "ninguna",
                "Otras palabras de la rueda: {0}", "MOSTRAR", "CERRAR", "ESTADÍSTICAS", "ESTADÍSTICAS",
                "Niveles completados", "Palabras encontradas", "Palabras extra encontradas", "Pistas usadas",
                "Monedas ganadas", "Monedas gastadas", "Días jugados", "Racha de puzles diarios",
                "Mejor racha diaria"}},
        {"PT", {"Já encontrada", "Não é deste nível: conta como palavra bônus", "Não é deste nível: já foi contada",
                "Não está na lista de palavras", "Muito curta: mínimo de três letras", "PALAVRAS",
                "PALAVRAS DO NÍVEL", "Palavras do nível", "Palavras bônus encontradas", "nenhuma",
                "Outras palavras da roda: {0}", "MOSTRAR", "FECHAR", "ESTATÍSTICAS", "ESTATÍSTICAS",
                "Níveis concluídos", "Palavras encontradas", "Palavras bônus encontradas", "Dicas usadas",
                "Moedas ganhas", "Moedas gastas", "Dias jogados", "Sequência de desafios diários",
                "Melhor sequência diária"}},
        {"YU", {"Έχει ήδη βρεθεί", "Δεν είναι λέξη του επιπέδου: μετράει ως επιπλέον λέξη",
                "Δεν είναι λέξη του επιπέδου: έχει ήδη μετρηθεί", "Δεν υπάρχει στη λίστα λέξεων",
                "Πολύ μικρή: οι λέξεις έχουν τουλάχιστον τρία γράμματα", "ΛΕΞΕΙΣ", "ΛΕΞΕΙΣ ΤΟΥ ΕΠΙΠΕΔΟΥ",
                "Λέξεις του επιπέδου", "Επιπλέον λέξεις που βρήκες", "καμία",
                "Άλλες λέξεις του τροχού: {0}", "ΕΜΦΑΝΙΣΗ", "ΚΛΕΙΣΙΜΟ", "ΣΤΑΤΙΣΤΙΚΑ", "ΣΤΑΤΙΣΤΙΚΑ",
                "Ολοκληρωμένα επίπεδα", "Λέξεις που βρέθηκαν", "Επιπλέον λέξεις", "Βοήθειες που χρησιμοποίησες",
                "Νομίσματα που κέρδισες", "Νομίσματα που ξόδεψες", "Ημέρες παιχνιδιού",
                "Σερί ημερήσιων παζλ", "Καλύτερο ημερήσιο σερί"}},
        {"BU", {"Вече е намерена", "Не е дума от нивото: отчетена като бонус дума",
                "Не е дума от нивото: вече е отчетена", "Няма я в списъка с думи",
                "Твърде кратка: нужни са поне три букви", "ДУМИ", "ДУМИТЕ НА НИВОТО", "Думи от нивото",
                "Намерени бонус думи", "няма", "Други думи от колелото: {0}", "ПОКАЖИ", "ЗАТВОРИ",
                "СТАТИСТИКА", "СТАТИСТИКА", "Завършени нива", "Намерени думи", "Намерени бонус думи",
                "Използвани подсказки", "Спечелени монети", "Похарчени монети", "Дни в играта",
                "Поредица от ежедневни пъзели", "Най-добра поредица"}},
        {"L\u0130", {"Jau rasta", "Ne šio lygio žodis: įskaitytas kaip premijos žodis",
                     "Ne šio lygio žodis: jau įskaitytas", "Nėra žodžių sąraše",
                     "Per trumpas: reikia bent trijų raidžių", "ŽODŽIAI", "LYGIO ŽODŽIAI", "Lygio žodžiai",
                     "Rasti premijos žodžiai", "nėra", "Kiti rato žodžiai: {0}", "RODYTI",
                     "UŽDARYTI", "STATISTIKA", "STATISTIKA", "Įveikti lygiai", "Rasti žodžiai",
                     "Rasti premijos žodžiai", "Panaudotos užuominos", "Uždirbta monetų", "Išleista monetų",
                     "Žaista dienų", "Dienos galvosūkių serija", "Geriausia dienos serija"}},
        {"MA", {"Már megtaláltad", "Nem ennek a szintnek a szava: bónuszszónak számít",
                "Nem ennek a szintnek a szava: már beszámítva", "Nincs a szólistában",
                "Túl rövid: legalább három betű kell", "SZAVAK", "A SZINT SZAVAI", "A szint szavai",
                "Talált bónuszszavak", "nincs", "További szavak a kerékből: {0}", "MUTASD", "BEZÁR",
                "STATISZTIKA", "STATISZTIKA", "Teljesített szintek", "Talált szavak", "Talált bónuszszavak",
                "Felhasznált segítségek", "Szerzett érmék", "Elköltött érmék", "Játékkal töltött napok",
                "Napi rejtvénysorozat", "Legjobb napi sorozat"}},
        {"AL", {"Schon gefunden", "Kein Wort dieses Levels: als Bonuswort gezählt",
                "Kein Wort dieses Levels: schon gezählt", "Nicht in der Wortliste",
                "Zu kurz: mindestens drei Buchstaben", "WÖRTER", "WÖRTER DES LEVELS", "Wörter des Levels",
                "Gefundene Bonuswörter", "keine", "Weitere Wörter aus dem Rad: {0}", "ZEIGEN", "SCHLIESSEN",
                "STATISTIK", "STATISTIK", "Abgeschlossene Level", "Gefundene Wörter", "Gefundene Bonuswörter",
                "Benutzte Tipps", "Verdiente Münzen", "Ausgegebene Münzen", "Gespielte Tage",
                "Tagesrätsel-Serie", "Beste Serie"}},
        {"FR", {"Déjà trouvé", "Pas un mot de ce niveau : compté comme mot bonus",
                "Pas un mot de ce niveau : déjà compté", "Absent de la liste de mots",
                "Trop court : trois lettres minimum", "MOTS", "MOTS DU NIVEAU", "Mots du niveau",
                "Mots bonus trouvés", "aucun", "Autres mots de la roue : {0}", "AFFICHER", "FERMER",
                "STATISTIQUES", "STATISTIQUES", "Niveaux terminés", "Mots trouvés", "Mots bonus trouvés",
                "Indices utilisés", "Pièces gagnées", "Pièces dépensées", "Jours de jeu",
                "Série de puzzles du jour", "Meilleure série"}},
        {"HL", {"Al gevonden", "Geen woord van dit level: geteld als bonuswoord",
                "Geen woord van dit level: al geteld", "Niet in de woordenlijst",
                "Te kort: minstens drie letters", "WOORDEN", "WOORDEN VAN HET LEVEL",
                "Woorden van het level", "Gevonden bonuswoorden", "geen", "Andere woorden uit het wiel: {0}",
                "TONEN", "SLUITEN", "STATISTIEK", "STATISTIEKEN", "Voltooide levels", "Gevonden woorden",
                "Gevonden bonuswoorden", "Gebruikte hints", "Verdiende munten", "Uitgegeven munten",
                "Gespeelde dagen", "Reeks dagelijkse puzzels", "Beste dagelijkse reeks"}},
        {"UK", {"Уже знайдено", "Не з цього рівня: зараховано як бонусне слово",
                "Не з цього рівня: уже зараховано", "Немає в словнику",
                "Закоротке: потрібно щонайменше три літери", "СЛОВА", "СЛОВА РІВНЯ", "Слова рівня",
                "Знайдені бонусні слова", "немає", "Інші слова з колеса: {0}", "ПОКАЗАТИ", "ЗАКРИТИ",
                "СТАТИСТИКА", "СТАТИСТИКА", "Пройдено рівнів", "Знайдено слів", "Знайдено бонусних слів",
                "Використано підказок", "Зароблено монет", "Витрачено монет", "Днів у грі",
                "Серія щоденних головоломок", "Найкраща серія"}},
    };
    return kTable;
}

}  // namespace

const FeedbackTexts& FeedbackTextsFor(const std::string& languageCode) {
    const auto& table = Table();
    const auto found = table.find(languageCode);
    return found == table.end() ? kEnglish : found->second;
}

std::string FormatCount(const char* format, long long number) {
    std::string text = format;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

}  // namespace Lexilink
