#include "ui/SceneCaptions.h"

#include <string>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Lexilink::SceneCaptions {
namespace {

// Columns: TR, EN, AZ, RU, ES, PT, YU (Greek), BU (Bulgarian), Lİ (Lithuanian), MA (Hungarian),
// AL (German), FR, HL (Dutch), UK (Ukrainian). Upper-case captions stay upper-case in the
// language's own way: dotted İ in Turkish and Azerbaijani, no accents on Greek capitals.
constexpr Caption kCaptions[] = {
    // Main screen and lists.
    {"PLAY",
     {"OYNA", "PLAY", "OYNA", "ИГРАТЬ", "JUGAR", "JOGAR", "ΠΑΙΞΕ", "ИГРАЙ", "ŽAISTI", "JÁTÉK", "SPIELEN", "JOUER",
      "SPELEN", "ГРАТИ"}},
    {"CATEGORIES",
     {"KATEGORİLER", "CATEGORIES", "KATEQORİYALAR", "КАТЕГОРИИ", "CATEGORÍAS", "CATEGORIAS", "ΚΑΤΗΓΟΡΙΕΣ",
      "КАТЕГОРИИ", "KATEGORIJOS", "KATEGÓRIÁK", "KATEGORIEN", "CATÉGORIES", "CATEGORIEËN", "КАТЕГОРІЇ"}},
    {"DISCOVERY",
     {"KEŞİF", "DISCOVERY", "KƏŞF", "ОТКРЫТИЕ", "DESCUBRIR", "DESCOBERTA", "ΑΝΑΚΑΛΥΨΗ", "ОТКРИТИЕ", "ATRADIMAS",
      "FELFEDEZÉS", "ENTDECKEN", "DÉCOUVERTE", "ONTDEKKING", "ВІДКРИТТЯ"}},

    // Shop and settings.
    {"Not enough coins!",
     {"Yeterli altının yok!", "Not enough coins!", "Kifayət qədər qızılın yoxdur!", "Недостаточно монет!",
      "¡No tienes suficientes monedas!", "Moedas insuficientes!", "Δεν έχεις αρκετά νομίσματα!",
      "Нямаш достатъчно монети!", "Nepakanka monetų!", "Nincs elég érméd!", "Nicht genug Münzen!",
      "Pas assez de pièces !", "Niet genoeg munten!", "Недостатньо монет!"}},
    {"SETTINGS",
     {"AYARLAR", "SETTINGS", "AYARLAR", "НАСТРОЙКИ", "AJUSTES", "AJUSTES", "ΡΥΘΜΙΣΕΙΣ", "НАСТРОЙКИ", "NUSTATYMAI",
      "BEÁLLÍTÁSOK", "EINSTELLUNGEN", "PARAMÈTRES", "INSTELLINGEN", "НАЛАШТУВАННЯ"}},
    {"Music",
     {"Müzik", "Music", "Musiqi", "Музыка", "Música", "Música", "Μουσική", "Музика", "Muzika", "Zene", "Musik",
      "Musique", "Muziek", "Музика"}},
    {"Sound",
     {"Ses", "Sound", "Səs", "Звук", "Sonido", "Som", "Ήχος", "Звук", "Garsas", "Hang", "Ton", "Son", "Geluid",
      "Звук"}},
    {"Follow Us",
     {"Bizi Takip Et", "Follow Us", "Bizi İzləyin", "Подписывайтесь", "Síguenos", "Siga-nos", "Ακολούθησέ μας",
      "Последвайте ни", "Sekite mus", "Kövess minket", "Folge uns", "Suivez-nous", "Volg ons", "Стежте за нами"}},
    {"Support",
     {"Destek", "Support", "Dəstək", "Поддержка", "Soporte", "Suporte", "Υποστήριξη", "Поддръжка", "Pagalba",
      "Támogatás", "Hilfe", "Assistance", "Ondersteuning", "Підтримка"}},
    {"Privacy Policy",
     {"Gizlilik Politikası", "Privacy Policy", "Məxfilik Siyasəti", "Конфиденциальность", "Privacidad",
      "Privacidade", "Απόρρητο", "Поверителност", "Privatumo politika", "Adatvédelem", "Datenschutz",
      "Confidentialité", "Privacybeleid", "Конфіденційність"}},
    {"Rate Us",
     {"Bizi Oyla", "Rate Us", "Bizi Qiymətləndirin", "Оцените нас", "Valóranos", "Avalie-nos", "Βαθμολόγησέ μας",
      "Оценете ни", "Įvertinkite mus", "Értékelj minket", "Bewerte uns", "Notez-nous", "Beoordeel ons",
      "Оцініть нас"}},
    {"ON",
     {"AÇIK", "ON", "AÇIQ", "ВКЛ", "SÍ", "SIM", "ΝΑΙ", "ВКЛ", "ĮJ.", "BE", "AN", "OUI", "AAN", "УВІМК"}},
    {"OFF",
     {"KAPALI", "OFF", "QAPALI", "ВЫКЛ", "NO", "NÃO", "ΟΧΙ", "ИЗКЛ", "IŠJ.", "KI", "AUS", "NON", "UIT", "ВИМК"}},

    // First-level tip.
    {"If you get stuck, try using the hint button!",
     {"Takılırsan ipucu düğmesini kullanmayı dene!", "If you get stuck, try using the hint button!",
      "Çətinlik çəksən, ipucu düyməsindən istifadə et!", "Если застрянешь, воспользуйся кнопкой подсказки!",
      "Si te atascas, ¡usa el botón de pista!", "Se ficar preso, use o botão de dica!",
      "Αν κολλήσεις, δοκίμασε το κουμπί βοήθειας!", "Ако се затрудниш, използвай бутона за подсказка!",
      "Jei užstrigsi, pasinaudok užuominos mygtuku!", "Ha elakadsz, használd a segítség gombot!",
      "Wenn du nicht weiterkommst, nutze den Tipp-Knopf!", "Si tu bloques, utilise le bouton d'indice !",
      "Zit je vast? Gebruik de hintknop!", "Якщо застрягнеш, скористайся кнопкою підказки!"}},
    {"Don't forget to get your gift for the first day! :)",
     {"İlk günün hediyesini almayı unutma! :)", "Don't forget to get your gift for the first day! :)",
      "İlk günün hədiyyəsini almağı unutma! :)", "Не забудь забрать подарок за первый день! :)",
      "¡No olvides recoger tu regalo del primer día! :)", "Não se esqueça do presente do primeiro dia! :)",
      "Μην ξεχάσεις το δώρο της πρώτης μέρας! :)", "Не забравяй подаръка за първия ден! :)",
      "Nepamiršk pirmosios dienos dovanos! :)", "Ne felejtsd el az első napi ajándékot! :)",
      "Vergiss dein Geschenk für den ersten Tag nicht! :)", "N'oublie pas ton cadeau du premier jour ! :)",
      "Vergeet je cadeau van de eerste dag niet! :)", "Не забудь забрати подарунок за перший день! :)"}},
    {"Gift : ",
     {"Hediye : ", "Gift : ", "Hədiyyə : ", "Подарок : ", "Regalo : ", "Presente : ", "Δώρο : ", "Подарък : ",
      "Dovana : ", "Ajándék : ", "Geschenk : ", "Cadeau : ", "Cadeau : ", "Подарунок : "}},
    {"Collect!",
     {"Topla!", "Collect!", "Topla!", "Забрать!", "¡Recoger!", "Coletar!", "Συλλογή!", "Вземи!", "Rinkti!",
      "Begyűjtés!", "Einsammeln!", "Récupérer !", "Ophalen!", "Забрати!"}},
    {"OK!",
     {"TAMAM!", "OK!", "OLDU!", "ХОРОШО!", "¡VALE!", "CERTO!", "ΕΝΤΑΞΕΙ!", "ДОБРЕ!", "GERAI!", "RENDBEN!",
      "ALLES KLAR!", "D'ACCORD !", "OKÉ!", "ГАРАЗД!"}},
    {"OK",
     {"TAMAM", "OK", "OLDU", "ХОРОШО", "ACEPTAR", "CERTO", "ΕΝΤΑΞΕΙ", "ДОБРЕ", "GERAI", "RENDBEN", "ALLES KLAR",
      "D'ACCORD", "OKÉ", "ГАРАЗД"}},

    // Bonus words and level complete.
    {"BONUS WORDS",
     {"BONUS KELİMELER", "BONUS WORDS", "BONUS SÖZLƏR", "БОНУСНЫЕ СЛОВА", "PALABRAS EXTRA", "PALAVRAS BÔNUS",
      "ΕΠΙΠΛΕΟΝ ΛΕΞΕΙΣ", "БОНУС ДУМИ", "PREMIJOS ŽODŽIAI", "BÓNUSZSZAVAK", "BONUSWÖRTER", "MOTS BONUS",
      "BONUSWOORDEN", "БОНУСНІ СЛОВА"}},
    {"COLLECT",
     {"TOPLA", "COLLECT", "TOPLA", "ЗАБРАТЬ", "RECOGER", "COLETAR", "ΣΥΛΛΟΓΗ", "ВЗЕМИ", "RINKTI", "BEGYŰJTÉS",
      "EINSAMMELN", "RÉCUPÉRER", "OPHALEN", "ЗАБРАТИ"}},
    {"x3 VIDEO",
     {"x3 VİDEO", "x3 VIDEO", "x3 VİDEO", "x3 ВИДЕО", "x3 VÍDEO", "x3 VÍDEO", "x3 ΒΙΝΤΕΟ", "x3 ВИДЕО",
      "ŽIŪRĖTI x3", "x3 VIDEÓ", "x3 PER VIDEO", "x3 VIDÉO", "x3 VIA VIDEO", "x3 ВІДЕО"}},

    {"Tap a square to reveal its letter",
     {"Harfini açmak için bir kareye dokun", "Tap a square to reveal its letter", "Hərfini açmaq üçün xanaya toxun",
      "Коснись клетки, чтобы открыть букву", "Toca una casilla para ver su letra", "Toque num quadrado para ver a letra",
      "Πάτησε ένα τετράγωνο για να δεις το γράμμα", "Докосни квадрат, за да видиш буквата",
      "Bakstelėk langelį, kad pamatytum raidę", "Koppints egy mezőre, hogy lásd a betűjét",
      "Tippe auf ein Feld, um seinen Buchstaben zu sehen", "Touche une case pour voir sa lettre",
      "Tik op een vakje om de letter te zien", "Торкнися клітинки, щоб відкрити літеру"}},
    {"CANCEL",
     {"VAZGEÇ", "CANCEL", "LƏĞV ET", "ОТМЕНА", "CANCELAR", "CANCELAR", "ΑΚΥΡΟ", "ОТКАЗ", "ATŠAUKTI", "MÉGSEM",
      "ABBRECHEN", "ANNULER", "ANNULEREN", "СКАСУВАТИ"}},
    {"NO THANKS",
     {"HAYIR, SAĞ OL", "NO THANKS", "XEYR, SAĞ OL", "НЕТ, СПАСИБО", "NO, GRACIAS", "NÃO, OBRIGADO",
      "ΟΧΙ, ΕΥΧΑΡΙΣΤΩ", "НЕ, БЛАГОДАРЯ", "NE, AČIŪ", "NEM, KÖSZÖNÖM", "NEIN, DANKE", "NON MERCI",
      "NEE, BEDANKT", "НІ, ДЯКУЮ"}},

    // Category finished and players passed. Where their popups have texts of their own for a
    // language, these are the same texts.
    {"You've completed a category, congratulations!",
     {"Bir kategoriyi tamamladın, tebrikler!", "You've completed a category, congratulations!",
      "Bir kateqoriyanı bitirdiniz, təbrik edirəz!", "Вы закончили категорию, поздравляем!",
      "Has completado una categoría, ¡felicidades!", "Você completou uma categoria, parabéns!",
      "Έχετε ολοκληρώσει μια κατηγορία, συγχαρητήρια!", "Завършихте категория, поздравления!",
      "Baigėte kategoriją, sveikinu!", "Befejezte a kategóriát, gratulálok!",
      "Du hast eine Kategorie geschafft, Glückwunsch!", "Tu as terminé une catégorie, félicitations !",
      "Je hebt een categorie voltooid, gefeliciteerd!", "Ти завершив категорію, вітаємо!"}},
    {"Reward: +",
     {"Ödül : +", "Reward: +", "Mükafat: +", "Награда: +", "Recompensa: +", "Recompensa: +", "Ανταμοιβή: +",
      "Награда: +", "Atlygis: +", "Jutalom: +", "Belohnung: +", "Récompense : +", "Beloning: +", "Нагорода: +"}},
    {"Users you've passed!",
     {"Kullanıcıyı geçtiniz!", "Users you've passed!", "İstifadəçini keçmisiniz!",
      "Пользователи, которых вы прошли!", "¡Usuarios que has pasado!", "Usuários que você passou!",
      "Παίκτες που ξεπέρασες!", "Играчи, които задмина!", "Žaidėjai, kuriuos aplenkei!",
      "Ennyi játékost előztél meg!", "Spieler, die du überholt hast!", "Joueurs que tu as dépassés !",
      "Spelers die je hebt ingehaald!", "Гравці, яких ти обігнав!"}},
    {"Reward : +",
     {"Ödül : +", "Reward : +", "Mükafat : +", "Награда : +", "Recompensa : +", "Recompensa : +",
      "Ανταμοιβή : +", "Награда : +", "Atlygis : +", "Jutalom : +", "Belohnung : +", "Récompense : +",
      "Beloning : +", "Нагорода : +"}},

    // Hints and free coins.
    {"FREE",
     {"BEDAVA", "FREE", "PULSUZ", "БЕСПЛАТНО", "GRATIS", "GRÁTIS", "ΔΩΡΕΑΝ", "БЕЗПЛАТНО", "NEMOKAMAI", "INGYEN",
      "GRATIS", "GRATUIT", "GRATIS", "БЕЗКОШТОВНО"}},
    {"The free hint video will be ready in",
     {"Ücretsiz ipucu videosu hazır olacak:", "The free hint video will be ready in",
      "Pulsuz ipucu videosu hazır olacaq:", "Бесплатное видео с подсказкой будет через",
      "El vídeo de pista gratis estará listo en", "O vídeo de dica grátis estará pronto em",
      "Το δωρεάν βίντεο βοήθειας θα είναι έτοιμο σε", "Безплатното видео с подсказка ще е готово след",
      "Nemokamas užuominos vaizdo įrašas bus po", "Az ingyenes segítségvideó ennyi idő múlva jön:",
      "Das Gratis-Tippvideo ist bereit in", "La vidéo d'indice gratuite sera prête dans",
      "De gratis hintvideo is klaar over", "Безкоштовне відео з підказкою буде через"}},
    {"MULTI HINT",
     {"ÇOKLU İPUCU", "MULTI HINT", "ÇOXLU İPUCU", "МУЛЬТИПОДСКАЗКА", "PISTA MÚLTIPLE", "DICA MÚLTIPLA",
      "ΠΟΛΛΑΠΛΗ ΒΟΗΘΕΙΑ", "МУЛТИПОДСКАЗКА", "KELIOS UŽUOMINOS", "TÖBBES SEGÍTSÉG", "MULTI-TIPP",
      "INDICE MULTIPLE", "MEERDERE HINTS", "МУЛЬТИПІДКАЗКА"}},
    {"Opens several letters at once. Unlocks at level 50!",
     {"Aynı anda birkaç harf açar. 50. seviyede açılır!", "Opens several letters at once. Unlocks at level 50!",
      "Eyni anda bir neçə hərf açır. 50-ci səviyyədə açılır!", "Открывает сразу несколько букв. С 50 уровня!",
      "Revela varias letras a la vez. ¡Disponible en el nivel 50!",
      "Revela várias letras de uma vez. Liberada no nível 50!",
      "Ανοίγει πολλά γράμματα μαζί. Ξεκλειδώνει στο επίπεδο 50!",
      "Отваря няколко букви наведнъж. Отключва се на ниво 50!",
      "Atveria kelias raides iš karto. Atrakinama 50 lygyje!",
      "Egyszerre több betűt is felfed. Az 50. szinten nyílik!",
      "Deckt mehrere Buchstaben auf einmal auf. Ab Level 50!",
      "Révèle plusieurs lettres d'un coup. Débloqué au niveau 50 !",
      "Onthult meerdere letters tegelijk. Vanaf level 50!", "Відкриває кілька літер одразу. З 50 рівня!"}},
    {"Watch a video for free coins!",
     {"Ücretsiz altın için video izle!", "Watch a video for free coins!", "Pulsuz qızıl üçün video izlə!",
      "Посмотри видео и получи монеты!", "¡Mira un vídeo y gana monedas gratis!",
      "Assista a um vídeo e ganhe moedas grátis!", "Δες ένα βίντεο για δωρεάν νομίσματα!",
      "Гледай видео за безплатни монети!", "Žiūrėk vaizdo įrašą ir gauk monetų!",
      "Nézz meg egy videót ingyen érmékért!", "Sieh dir ein Video für Gratis-Münzen an!",
      "Regarde une vidéo pour des pièces gratuites !", "Bekijk een video voor gratis munten!",
      "Переглянь відео й отримай монети!"}},
    {"WATCH",
     {"İZLE", "WATCH", "İZLƏ", "СМОТРЕТЬ", "VER", "ASSISTIR", "ΠΡΟΒΟΛΗ", "ГЛЕДАЙ", "ŽIŪRĖTI", "MEGNÉZEM",
      "ANSEHEN", "REGARDER", "BEKIJKEN", "ДИВИТИСЯ"}},

    // Rating prompt.
    {"Do you like the game?",
     {"Oyunu beğendin mi?", "Do you like the game?", "Oyunu bəyəndin?", "Тебе нравится игра?",
      "¿Te gusta el juego?", "Está gostando do jogo?", "Σου αρέσει το παιχνίδι;", "Харесва ли ти играта?",
      "Ar tau patinka žaidimas?", "Tetszik a játék?", "Gefällt dir das Spiel?", "Tu aimes le jeu ?",
      "Vind je het spel leuk?", "Тобі подобається гра?"}},
    {"Rate us!",
     {"Bizi değerlendir!", "Rate us!", "Bizi qiymətləndir!", "Оцени нас!", "¡Valóranos!", "Avalie-nos!",
      "Βαθμολόγησέ μας!", "Оцени ни!", "Įvertink mus!", "Értékelj minket!", "Bewerte uns!", "Note-nous !",
      "Beoordeel ons!", "Оціни нас!"}},
    {"RATE",
     {"OYLA", "RATE", "QİYMƏT VER", "ОЦЕНИТЬ", "VALORAR", "AVALIAR", "ΒΑΘΜΟΛΟΓΗΣΗ", "ОЦЕНИ", "ĮVERTINTI",
      "ÉRTÉKELÉS", "BEWERTEN", "NOTER", "BEOORDELEN", "ОЦІНИТИ"}},
    {"LATER",
     {"SONRA", "LATER", "SONRA", "ПОЗЖЕ", "MÁS TARDE", "MAIS TARDE", "ΑΡΓΟΤΕΡΑ", "ПО-КЪСНО", "VĖLIAU", "KÉSŐBB",
      "SPÄTER", "PLUS TARD", "NIET NU", "ПІЗНІШЕ"}},
    {"Thank you! Tell us what we can do better.",
     {"Teşekkürler! Neyi daha iyi yapabileceğimizi söyle.", "Thank you! Tell us what we can do better.",
      "Təşəkkürlər! Nəyi daha yaxşı edə biləcəyimizi de.", "Спасибо! Расскажи, что мы можем улучшить.",
      "¡Gracias! Dinos qué podemos mejorar.", "Obrigado! Diga-nos o que podemos melhorar.",
      "Ευχαριστούμε! Πες μας τι να βελτιώσουμε.", "Благодарим! Кажи ни какво да подобрим.",
      "Ačiū! Parašyk, ką galime patobulinti.", "Köszönjük! Mondd el, min javíthatunk.",
      "Danke! Sag uns, was wir besser machen können.", "Merci ! Dis-nous ce que nous pouvons améliorer.",
      "Bedankt! Vertel ons wat we beter kunnen doen.", "Дякуємо! Розкажи, що ми можемо покращити."}},
    {"SEND FEEDBACK",
     {"GERİ BİLDİRİM GÖNDER", "SEND FEEDBACK", "RƏY GÖNDƏR", "ОТПРАВИТЬ ОТЗЫВ", "ENVIAR COMENTARIOS",
      "ENVIAR OPINIÃO", "ΑΠΟΣΤΟΛΗ ΣΧΟΛΙΩΝ", "ИЗПРАТИ ОТЗИВ", "SIŲSTI ATSILIEPIMĄ", "VISSZAJELZÉS",
      "FEEDBACK SENDEN", "ENVOYER UN AVIS", "FEEDBACK STUREN", "НАДІСЛАТИ ВІДГУК"}},

    // Privacy notice.
    {"PRIVACY",
     {"GİZLİLİK", "PRIVACY", "MƏXFİLİK", "КОНФИДЕНЦИАЛЬНОСТЬ", "PRIVACIDAD", "PRIVACIDADE", "ΑΠΟΡΡΗΤΟ",
      "ПОВЕРИТЕЛНОСТ", "PRIVATUMAS", "ADATVÉDELEM", "DATENSCHUTZ", "CONFIDENTIALITÉ", "JOUW PRIVACY",
      "КОНФІДЕНЦІЙНІСТЬ"}},
    {"We keep your progress on this device and use an anonymous identifier for the game's online features and "
     "adverts. Please read our privacy policy.",
     {"İlerlemeni bu cihazda saklıyor, oyunun çevrim içi özellikleri ve reklamlar için anonim bir kimlik "
      "kullanıyoruz. Lütfen gizlilik politikamızı oku.",
      "We keep your progress on this device and use an anonymous identifier for the game's online features and "
      "adverts. Please read our privacy policy.",
      "İrəliləyişini bu cihazda saxlayırıq, oyunun onlayn funksiyaları və reklamlar üçün anonim identifikator "
      "istifadə edirik. Lütfən, məxfilik siyasətimizi oxu.",
      "Мы храним твой прогресс на этом устройстве и используем анонимный идентификатор для онлайн-функций игры "
      "и рекламы. Прочитай нашу политику конфиденциальности.",
      "Guardamos tu progreso en este dispositivo y usamos un identificador anónimo para las funciones en línea "
      "del juego y los anuncios. Lee nuestra política de privacidad.",
      "Guardamos o seu progresso neste dispositivo e usamos um identificador anônimo para os recursos online do "
      "jogo e os anúncios. Leia a nossa política de privacidade.",
      "Κρατάμε την πρόοδό σου σε αυτή τη συσκευή και χρησιμοποιούμε ένα ανώνυμο αναγνωριστικό για τις "
      "διαδικτυακές λειτουργίες και τις διαφημίσεις. Διάβασε την πολιτική απορρήτου μας.",
      "Пазим напредъка ти на това устройство и използваме анонимен идентификатор за онлайн функциите на играта "
      "и рекламите. Прочети нашата политика за поверителност.",
      "Tavo pažangą saugome šiame įrenginyje, o žaidimo internetinėms funkcijoms ir reklamoms naudojame "
      "anoniminį identifikatorių. Perskaityk mūsų privatumo politiką.",
      "Az előrehaladásodat ezen az eszközön tároljuk, az online funkciókhoz és a hirdetésekhez névtelen "
      "azonosítót használunk. Olvasd el az adatvédelmi szabályzatunkat.",
      "Wir speichern deinen Fortschritt auf diesem Gerät und nutzen für die Online-Funktionen und die Werbung "
      "eine anonyme Kennung. Bitte lies unsere Datenschutzerklärung.",
      "Nous gardons ta progression sur cet appareil et utilisons un identifiant anonyme pour les fonctions en "
      "ligne du jeu et les publicités. Lis notre politique de confidentialité.",
      "We bewaren je voortgang op dit apparaat en gebruiken een anonieme ID voor de onlinefuncties van het spel "
      "en advertenties. Lees ons privacybeleid.",
      "Ми зберігаємо твій прогрес на цьому пристрої та використовуємо анонімний ідентифікатор для онлайн-функцій "
      "гри й реклами. Прочитай нашу політику конфіденційності."}},
    {"PRIVACY POLICY",
     {"GİZLİLİK POLİTİKASI", "PRIVACY POLICY", "MƏXFİLİK SİYASƏTİ", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ",
      "POLÍTICA DE PRIVACIDAD", "POLÍTICA DE PRIVACIDADE", "ΠΟΛΙΤΙΚΗ ΑΠΟΡΡΗΤΟΥ", "ПОЛИТИКА ЗА ПОВЕРИТЕЛНОСТ",
      "PRIVATUMO POLITIKA", "ADATVÉDELMI SZABÁLYZAT", "DATENSCHUTZERKLÄRUNG", "POLITIQUE DE CONFIDENTIALITÉ",
      "PRIVACYBELEID", "ПОЛІТИКА КОНФІДЕНЦІЙНОСТІ"}},

    // Daily puzzle.
    {"CONGRATULATIONS!",
     {"TEBRİKLER!", "CONGRATULATIONS!", "TƏBRİKLƏR!", "ПОЗДРАВЛЯЕМ!", "FELICIDADES!", "PARABÉNS!",
      "ΣΥΓΧΑΡΗΤΗΡΙΑ!", "ЧЕСТИТО!", "SVEIKINIMAI!", "GRATULÁLUNK!", "GLÜCKWUNSCH!", "FÉLICITATIONS !",
      "GEFELICITEERD!", "ВІТАЄМО!"}},
    {"You finished today's puzzle!",
     {"Bugünün bulmacasını bitirdin!", "You finished today's puzzle!", "Bugünkü tapmacanı bitirdin!",
      "Вы закончили сегодняшнюю головоломку!", "¡Terminaste el rompecabezas de hoy!",
      "Você terminou o quebra-cabeça de hoje!", "Τελειώσατε το παζλ του σήμερα!", "Завършихте днешния пъзел!",
      "Jūs baigėte šiandienos dėlionę!", "Elkészült a mai puzzle!", "Du hast das heutige Rätsel gelöst!",
      "Tu as terminé le puzzle du jour !", "Je hebt de puzzel van vandaag af!",
      "Ти завершив сьогоднішню головоломку!"}},
    {"The new puzzle will be ready at 20:00!",
     {"Yeni bulmacan saat 20:00'da hazır olacak!", "The new puzzle will be ready at 20:00!",
      "Yeni tapmaca saat 20: 00-da hazır olacaq!", "Новая головоломка будет готова в 20:00!",
      "El nuevo rompecabezas estará listo a las 20:00.!", "O novo quebra-cabeça estará pronto às 20:00!",
      "Το νέο παζλ θα είναι έτοιμο στις 20:00!", "Новият пъзел ще бъде готов в 20:00!",
      "Naujas galvosūkis bus paruoštas 20:00!", "Az új puzzle 20:00 -ig elkészül!",
      "Das neue Rätsel ist um 20:00 Uhr bereit!", "Le nouveau puzzle sera prêt à 20h00 !",
      "De nieuwe puzzel is om 20:00 klaar!", "Нова головоломка буде готова о 20:00!"}},
    {"Leave today's puzzle?\nYour progress is kept.",
     {"Bugünün bulmacasından çıkılsın mı?\nİlerlemen saklanır.", "Leave today's puzzle?\nYour progress is kept.",
      "Bugünkü tapmacadan çıxılsın?\nİrəliləyişin saxlanılır.", "Выйти из сегодняшней головоломки?\nПрогресс сохранится.",
      "¿Salir del puzle de hoy?\nTu progreso se guarda.", "Sair do desafio de hoje?\nSeu progresso fica salvo.",
      "Έξοδος από το σημερινό παζλ;\nΗ πρόοδός σου μένει.", "Излизаш от днешния пъзел?\nНапредъкът ти се пази.",
      "Palikti šiandienos galvosūkį?\nTavo pažanga išsaugoma.", "Kilépsz a mai rejtvényből?\nAz előrehaladás megmarad.",
      "Heutiges Rätsel verlassen?\nDein Fortschritt bleibt.", "Quitter le puzzle du jour ?\nTa progression est gardée.",
      "Puzzel van vandaag verlaten?\nJe voortgang blijft bewaard.", "Вийти з сьогоднішньої головоломки?\nПрогрес збережеться."}},

    // Online popups. The update texts are those the update check writes when it opens the popup.
    {"New Update!",
     {"Yeni Güncelleme!", "New Update!", "Yeni Yeniləmə!", "Новое обновление!", "¡Nueva actualización!",
      "Nova atualização!", "Νέα αναβάθμιση!", "Нова актуализация!", "Naujas atnaujinimas!", "Új frissítés!",
      "Neues Update!", "Nouvelle mise à jour!", "Nieuwe bijwerken!", "Нове оновлення!"}},
    {"Update!",
     {"Güncelle!", "Update!", "Yeniləyin!", "Обновить!", "¡Actualizar!", "Atualizar!", "Εκσυγχρονίζω!",
      "Актуализиране!", "Atnaujinkite!", "Frissítés!", "Aktualisieren!", "Mise à jour!", "Bijwerken!",
      "Оновлення!"}},
    {"Invite Friends",
     {"Arkadaşlarını Davet Et", "Invite Friends", "Dostlarını Dəvət Et", "Пригласить друзей", "Invitar amigos",
      "Convidar amigos", "Πρόσκληση φίλων", "Покани приятели", "Pakviesk draugus", "Barátok meghívása",
      "Freunde einladen", "Inviter des amis", "Vrienden uitnodigen", "Запросити друзів"}},
    {"E-Mail",
     {"E-Posta", "E-Mail", "E-poçt", "Эл. почта", "Correo", "E-mail", "Email", "Имейл", "El. paštas", "E-mail",
      "E-Mail", "E-mail", "E-mail", "Ел. пошта"}},
    {"Log in",
     {"Giriş Yap", "Log in", "Daxil ol", "Войти", "Iniciar sesión", "Entrar", "Σύνδεση", "Вход", "Prisijungti",
      "Belépés", "Anmelden", "Connexion", "Inloggen", "Увійти"}},
    {"Invite",
     {"Davet Et", "Invite", "Dəvət et", "Пригласить", "Invitar", "Convidar", "Πρόσκληση", "Покани", "Pakviesti",
      "Meghívás", "Einladen", "Inviter", "Uitnodigen", "Запросити"}},
    {"Share",
     {"Paylaş", "Share", "Paylaş", "Поделиться", "Compartir", "Compartilhar", "Κοινοποίηση", "Сподели",
      "Dalintis", "Megosztás", "Teilen", "Partager", "Delen", "Поділитися"}},
    {"Friends",
     {"Arkadaşlar", "Friends", "Dostlar", "Друзья", "Amigos", "Amigos", "Φίλοι", "Приятели", "Draugai", "Barátok",
      "Freunde", "Amis", "Vrienden", "Друзі"}},
};

std::optional<size_t> LanguageIndex(std::string_view code) {
    const auto& languages = LanguageTable::All();
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == code) return i;
    return std::nullopt;
}

const Caption* Find(std::string_view english) {
    for (const Caption& caption : kCaptions)
        if (caption.english == english) return &caption;
    return nullptr;
}

// A whole caption, or a caption ending in "+" followed by the amount the builder wrote.
std::optional<std::string> CaptionIn(const std::string& text, std::string_view code) {
    if (const auto whole = Translate(text, code)) return std::string(*whole);
    const size_t digits = text.find_last_not_of("0123456789");
    if (digits == std::string::npos || digits + 1 == text.size() || text[digits] != '+') return std::nullopt;
    const auto lead = Translate(std::string_view(text).substr(0, digits + 1), code);
    if (!lead) return std::nullopt;
    return std::string(*lead) + text.substr(digits + 1);
}

}  // namespace

std::span<const Caption> All() { return kCaptions; }

std::optional<std::string_view> Translate(std::string_view english, std::string_view code) {
    const auto index = LanguageIndex(code);
    const Caption* caption = index ? Find(english) : nullptr;
    if (!caption) return std::nullopt;
    return caption->texts[*index];
}

size_t Apply(engine::Element& root, std::string_view code) {
    if (!LanguageIndex(code)) {
        engine::Log::Warning("[SceneCaptions] Unknown language code \"" + std::string(code) +
                             "\"; captions keep their design");
        return 0;
    }
    size_t rewritten = 0;
    for (engine::Text* label : root.GetComponentsInChildren<engine::Text>(true)) {
        std::optional<std::string> text = CaptionIn(label->text(), code);
        if (!text || *text == label->text()) continue;
        label->SetText(std::move(*text));
        ++rewritten;
    }
    return rewritten;
}

}  // namespace Lexilink::SceneCaptions
