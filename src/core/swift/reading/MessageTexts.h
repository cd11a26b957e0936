/*
 * Defines MessageTexts: the fixed pieces of the reader's error reports and of the processing
 * cycle's monitor, protocol, status and debug lines, each converted by kz::Cp1251 when the single
 * table is built. Many are pieces to be joined rather than whole sentences: labels end with a
 * colon and blank, and several end with an opening quote or parenthesis for a value. Because Texts
 * returns one instance, each conversion runs once per process.
 */
#pragma once

#include "kz/Cp1251Text.h"

#include <string>

namespace swift {

// The fixed texts of the reader's reports and the cycle's lines, each named by
// what it says, converted to 1251 once. Every blank and spelling is what the
// users have always read; change none without them.
struct MessageTexts {
    // Pieces many messages share; most put the line mark before the line number.
    std::string lineMark = kz::Cp1251(" | Строка № ");
    // Built from lineMark, which members declared before it have already set. Moving this above
    // lineMark would read that string before it is constructed.
    std::string quotedLineMark = "\"" + lineMark;
    // Ends with a colon and blank, so whatever is appended follows directly.
    std::string invalidFieldValue = kz::Cp1251("Недопустимое значение для поля: ");
    std::string idnValueError = kz::Cp1251("Ошибка в значении поля: /IDN/ ");
    // Opens a parenthesis that forbiddenCharsPlace closes with ") в ".
    std::string forbiddenCharsIntro = kz::Cp1251("Недопустимые символы (");
    std::string forbiddenCharsPlace = kz::Cp1251(") в ");
    std::string rnnNotPermitted = kz::Cp1251("Недопустимое поле: /RNN/ ");
    // Starts with CR LF, so the number that follows lands on a line of its own in the report.
    std::string registrationNumberHeading = kz::Cp1251("\r\nРегистрационный номер: ");

    // The report's head; the company, order and control sum labels head the protocol's lines too.
    std::string fileNameLabel = kz::Cp1251("Имя принимаемого файла - ");
    std::string codePageLabel = kz::Cp1251("Кодировка - ");
    std::string dateTimeLabel = kz::Cp1251("Дата и время - ");
    std::string companyNameLabel = kz::Cp1251("Наименование предприятия: ");
    std::string orderNumberLabel = kz::Cp1251("Номер платежного поручения: ");
    std::string reportKindLabel = kz::Cp1251("Тип: ");
    std::string operationKindLabel = kz::Cp1251("Вид операции : ");
    // Both notes start with a blank and are bracketed: one says "payment order", the other
    // "receipt".
    std::string paymentOrderNote = kz::Cp1251(" (платёжное поручение)");
    std::string receiptNote = kz::Cp1251(" (квитанция)");
    std::string controlSumLabel = kz::Cp1251("Контрольная сумма : ");

    // The file as a whole: its code page, payment kind and control sum.
    std::string unicodeNotSupported =
        kz::Cp1251("Обнаружена кодировка unicode - не поддерживается.");
    std::string utfNotSupported = kz::Cp1251("Обнаружена кодировка UTF - не поддерживается.");
    // Added to the monitor's line of the file.
    std::string detectedCodePageNote = kz::Cp1251("  (обнаружена кодировка: ");
    // The first of three pieces: with unknownPaymentKindKnp and unknownPaymentKindEnd after it, it
    // says the /VO/ and /KNP/ combination is not known.
    std::string unknownPaymentKind =
        kz::Cp1251("Не удалось определить тип отчислений. - Комбинация /VO/");
    std::string unknownPaymentKindKnp = kz::Cp1251(" и /KNP/");
    std::string unknownPaymentKindEnd = kz::Cp1251(" не известна.");
    std::string operationKindMissing = kz::Cp1251("Не заполнено поле :VO: Род операции");
    std::string purposeCodeMissing = kz::Cp1251("Не заполнено поле :KNP: Код назначения платежа");
    std::string operationKindInvalid = kz::Cp1251("Недопустимое значение поля /VO/");
    std::string purposeCodeInvalid = kz::Cp1251("Недопустимое значение поля /KNP/");
    // Says the control sum does not match the one recorded in Regs.dbf.
    std::string regsControlSumMismatch =
        kz::Cp1251("Контрольная сумма не сходится с указанной в Regs.dbf");

    // Structure: the blocks and the lines.
    std::string block1Missing = kz::Cp1251("Пропущен или неверно заполнен блок 1");
    std::string block2Missing = kz::Cp1251("Пропущен или неверно заполнен блок 2");
    std::string block4Missing = kz::Cp1251("Пропущен или неверно заполнен блок 4");
    std::string block4EndMissing = kz::Cp1251("Пропущено окончание блока 4");
    // Carries its own "Строка № " ending with no bar before it, unlike lineMark.
    std::string emptyLine = kz::Cp1251("Пустая строка в файле - Строка № ");
    std::string misplacedBlockEnd =
        kz::Cp1251("Признак конца блока в недопустимом месте. Строка № ");
    // Ends with the word for line but no number sign, unlike most messages here.
    std::string brokenStructure = kz::Cp1251("Нарушена структура SWIFT файла - Строка ");
    std::string badLineStart = kz::Cp1251("Неверный символ начала строки - Строка № ");
    // The two :70: messages differ only in "own line" against "same line".
    std::string field70OwnLine = kz::Cp1251("Поле :70: должно быть в отдельной строке: ");
    std::string field70SameLine = kz::Cp1251("Поле :70: должно быть в той же строке: ");
    std::string misplaced32A = kz::Cp1251("Недопустимое расположение поля :32A: Строка № ");
    std::string emptyAssignLine = kz::Cp1251("Пустая строка в поле /ASSIGN/");
    // Ends with the number sign and no blank after it.
    std::string badCharacterInLine = kz::Cp1251("Недопустимый символ в строке №");
    // The error code of that message, in Cyrillic letters.
    std::string badCharacterCode = kz::Cp1251("АААА!");

    // Header checks.
    std::string headerFieldMissing =
        kz::Cp1251("Пропущен обязательный реквизит заголовочной части - ");
    std::string headerFieldNotPermitted = kz::Cp1251("Недопустимый реквизит заголовочной части: ");
    // Starts with a closing quote for a field name quoted before it.
    std::string headerFieldLineNote = kz::Cp1251("\" Строка № ");
    std::string fieldNotFilled = kz::Cp1251("Не заполнен реквизит - ");
    std::string unknownOperationKind = kz::Cp1251("Неизвестный вид операции - ");
    std::string bankCodeLabel = kz::Cp1251("БИК ");
    std::string accountLabel = kz::Cp1251("ИИК: ");
    std::string fieldLabel = kz::Cp1251("поле: ");
    // Spelt as the users have always read it.
    std::string sectorLineMark = kz::Cp1251(" | (Сектор экономикми 1,2) Строка № ");
    // Ends with two blanks, a dash and an opening quote for the value.
    std::string companyNameTooLong =
        kz::Cp1251("Длина поля /NAME/ не должны превышать 60 символов:  - \"");
    std::string dateLength = kz::Cp1251("Длина даты должна быть 6 символов: ");
    std::string paymentDateInFuture = kz::Cp1251("Дата платежа больше текущей: ");
    std::string dateFormat = kz::Cp1251("Неверный формат даты: ");
    // Like companyNameTooLong, ends with an opening quote for the value.
    std::string periodFormat = kz::Cp1251("Неверный формат даты: /PERIOD/ - \"");
    // Opens a parenthesis for the year.
    std::string periodYearAhead = kz::Cp1251("Год больше текущего (");
    std::string totalDateFormat = kz::Cp1251("Неверный формат даты: :32A: - ");
    std::string totalCurrency = kz::Cp1251("Недопустимый код валюты: :32A: - ");
    std::string totalAmountFormat = kz::Cp1251("Неверный формат суммы: :32A: - ");
    std::string totalMismatch = kz::Cp1251("Не сходится общая сумма: :32A: - ");

    // List checks.
    std::string listFieldMissing = kz::Cp1251("Пропущен обязательный реквизит списочной части: ");
    std::string listFieldNotPermitted = kz::Cp1251("Недопустимый реквизит списочной части: ");
    std::string periodAlsoInHeader =
        kz::Cp1251("Поле PERIOD уже присутствует в заголовочной части: ");
    std::string amountCurrency = kz::Cp1251("Недопустимый код валюты: ");
    // Differs from amountNotPositive only in the capital letter of its second word; each keeps its
    // own spelling.
    std::string amountWithoutComma = kz::Cp1251("Неверный Формат суммы: ");
    std::string amountNotPositive = kz::Cp1251("Неверный формат суммы: ");
    // The name labels from here to patronymicLabel each name their field tag and end with an
    // opening quote.
    std::string surnameLabel = kz::Cp1251("фамилии: /FM/ - \"");
    std::string currentSurnameLabel = kz::Cp1251("текущей фамилии: /FM/ - \"");
    std::string firstNameLabel = kz::Cp1251("имени: /NM/ - \"");
    std::string patronymicLabel = kz::Cp1251("отчестве: /FT/ - \"");
    std::string fullNameEmpty = kz::Cp1251("ФИО не может быть пустым.");
    std::string birthDateLength = kz::Cp1251("Длина даты рождения должна быть 8 символов: /DT/");
    // Spelt as the users have always read it.
    std::string birthDateFormat = kz::Cp1251("Неверный формат даты рожнения: /DT/ - \"");
    std::string operationCodePrefix = kz::Cp1251("Код операции не соответствует префиксу: (");
    std::string operationCodeExtraChars = kz::Cp1251("Поле содержит лишние символы: \"");
    std::string operationCodeEmpty = kz::Cp1251("Поле OPV не может быть пустым.");
    // Both hints start with CR LF, so each note that the letter is not Latin stands on a line of
    // its own.
    std::string cyrillicEsHint = kz::Cp1251("\r\n(С - не латинская)");
    std::string cyrillicErHint = kz::Cp1251("\r\n(Р - не латинская)");

    // The cycle's monitor and protocol lines.
    std::string receivingFrom = kz::Cp1251("Приём из файла:");
    // With a blank before the colon, unlike the report's.
    std::string protocolKindLabel = kz::Cp1251("Тип : ");
    std::string paymentDateLabel = kz::Cp1251("Дата платежа: ");
    std::string errorsFoundLabel = kz::Cp1251("Обнаружено ошибок: ");
    // Two blanks after the first word and one at the end; fileAccepted has the two blanks but no
    // trailing one.
    std::string fileRejected = kz::Cp1251("Файл  ОТВЕРГНУТ ");
    std::string utfUnicodeNotSupported = kz::Cp1251("(кодировка UTF/unicode не поддерживается)");
    std::string fileAccepted = kz::Cp1251("Файл  ПРИНЯТ");
    std::string failureOccurred = kz::Cp1251("В процессе работы программы произошла ошибка. ");
    std::string restartAdvice = kz::Cp1251("Рекомендуем перезапустить программу. ");
    std::string workProtocolNotWritten = kz::Cp1251("Не удалось записать протокол работы в файл ");
    std::string debugLogNotWritten = kz::Cp1251("Не удалось записать журнал отладки в файл ");
    // After a stop: the files whose processing the next cycle finished.
    std::string stoppedCycleFinished =
        kz::Cp1251("Завершена обработка файлов, прерванная остановкой программы: ");
    // Together with stillWritingSince, says a file is still being written since a given time.
    std::string stillWritingFile = kz::Cp1251("Файл ");
    std::string stillWritingSince = kz::Cp1251(" всё ещё записывается: с ");
    std::string fileRequeued = kz::Cp1251("Файл возвращён в обработку: ");
    std::string protocolNotWritten = kz::Cp1251("Не удалось записать протокол ");

    // The cycle's status line.
    std::string readingFileStatus = kz::Cp1251("Чтение и обработка файла");
    std::string fileRejectedStatus = kz::Cp1251("Файл отвергнут");
    std::string fileAcceptedStatus = kz::Cp1251("Файл ПРИНЯТ");
    // Spelt as the users have always read it.
    std::string browsingFolderStatus = kz::Cp1251("Просмотр дириктории");

    // The cycle's debug log.
    std::string readingFolder = kz::Cp1251("Чтение папки ");
    // Debug log steps, written as plain phrases with no trailing blank.
    std::string updatingUserData = kz::Cp1251("Обновление данных для пользователя");
    std::string updatingStatistics = kz::Cp1251("Обновление статистики");
    std::string movingProcessedFile = kz::Cp1251("Перемещение обработанного файла");
    std::string movedTo = kz::Cp1251("Перемещён в ");
    std::string fileDone = kz::Cp1251("Обработка файла завершена");
    std::string cleaningFolder = kz::Cp1251("Очистка папки ");
    // Ends with a full stop, unlike the other debug log steps.
    std::string cycleDone = kz::Cp1251("Цикл обработки завершен.");
};

// The one table, built on first use.
const MessageTexts& Texts();

} // namespace swift
