// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/modemstrings.h"

#include <array>

#include "platform/stringtable.h"

namespace zelp {
namespace {

// Holds the modem's and the dialing code's texts as pairs of number and text, and adds them to the
// string table. They cover the choices in the Modem Settings lists, short setting names, the
// reasons why a number is rejected, and the progress lines shown while a modem is being searched
// or tested. The numbers are written out here and have gaps, so a text is found by its number and
// not by its place in the array.
constexpr std::array kModemStrings = {
    StringResource{7000, "None"},
    StringResource{7001, "COM%ld"},
    StringResource{7003, "300"},
    StringResource{7004, "600"},
    StringResource{7005, "1200"},
    StringResource{7006, "2400"},
    StringResource{7007, "4800"},
    StringResource{7008, "9600"},
    StringResource{7009, "14400"},
    StringResource{7010, "19200"},
    StringResource{7011, "Tone"},
    StringResource{7012, "Pulse"},
    StringResource{7013, "On"},
    StringResource{7014, "Off"},
    StringResource{7015, "None"},
    StringResource{7016, "High"},
    StringResource{7017, "Medium"},
    StringResource{7018, "Low"},
    StringResource{
        7021,
        "The Connection and Baud values have been set.\r\nIf a Baud rate was selected which is greater than your modem rating, please select the correct baud rate."},
    StringResource{
        7022,
        "Unable to locate your modem, it may not be responding or is in use by another application."},
    StringResource{
        7023,
        "An 'AT' prefix is not allowed in the calling prefix.  The 'AT' prefix will be added automatically."},
    StringResource{
        7024,
        "An 'AT' prefix is not allowed in the calling suffix.  The 'AT' prefix will be added automatically."},
    StringResource{7033, "Modem Settings"},
    StringResource{7034, "Port"},
    StringResource{7035, "Baud"},
    StringResource{7036, "Type"},
    StringResource{7037, "UserModemInit"},
    StringResource{7038, "Prefix"},
    StringResource{7039, "Suffix"},
    StringResource{7040, "DialTimeout"},
    StringResource{7041, "Speaker"},
    StringResource{7042, "Volume"},
    StringResource{7043, "Redial"},
    StringResource{7044, "RedialPause"},
    StringResource{7045, "RedialMaximum"},
    StringResource{7046, "LongDistance"},
    StringResource{7047, "AreaCode"},
    StringResource{7048, "Optional Modem Initialization failed, check your modem manual."},
    StringResource{7049, "EnableDialAlpha"},
    StringResource{7050, "PhoModemInit"},
    StringResource{7055, "Are you sure you want to delete this item?"},
    StringResource{7056, "The codes could not be saved to %s."},
    StringResource{7057, "Area Codes"},
    StringResource{7058, "Country Codes"},
    StringResource{7061, "International"},
    StringResource{7062, "BuildDCB"},
    StringResource{7063, "Debug"},
    StringResource{7064, "A code cannot be made of spaces only."},
    StringResource{7065, "A code cannot contain \"=\", a tab or a line break."},
    StringResource{7066, "A code cannot begin with \";\" or \"[\"."},
    StringResource{9010, "A number with a country code holds only digits, not \"*\" or \"#\"."},
    StringResource{9011, "It holds control characters."},
    StringResource{9012, "The letter %s has no key on a telephone keypad."},
    StringResource{9013, "A \"+\" may only start the number, before the country code."},
    StringResource{9014, "It holds characters that a telephone keypad does not have."},
    StringResource{9015, "The number is longer than the 255 characters a dial string can hold."},
    StringResource{9016, "It holds no telephone number."},
    StringResource{
        9017, "A number that starts with \"+\" needs a country code, which never starts with 0."},
    StringResource{9018, "It holds a \"%\" that is not followed by two hexadecimal digits."},
    StringResource{9019, "Its extension is not a number: %s"},
    StringResource{9020, "It is not a telephone link (tel: or callto:)."},
    StringResource{9021,
                   "Numbers in other countries need the international prefix: set it in Modem "
                   "Settings."},
    StringResource{9100, "This is not a telephone number that can be dialled:"},
    StringResource{9101, "Cannot dial: the number is too long for the modem."},
    StringResource{9102, "The letter %s is dialled only as its keypad digit, and \"Dial Alphabetic "
                         "Phone #'s\" is off in Modem Settings."},
    StringResource{9103, "It holds \"%s\", which is not part of a telephone number."},
    StringResource{9104, "The modem takes at most %s characters after its dial command."},
    StringResource{11000, "Looking for a modem on COM%s..."},
    StringResource{11001, "Trying the modem on COM%s at %s baud..."},
    StringResource{11002, "Testing the initialization command on COM%s..."},
    StringResource{11003, "Asking the modem on COM%s which settings it takes..."},
    StringResource{11004, "Checking the modem's settings on COM%s..."},
    StringResource{11005, "Stopped: nothing was changed."},
};

}  // namespace

// Some texts name parts of the Modem Settings dialog: 9102 quotes its "Dial Alphabetic Phone #'s"
// check box, and 9021 sends the user there for the international prefix. Renaming those in the
// dialog means changing them here too. The reasons that begin with "It holds" do not say what "It"
// is, so they need a sentence before them, such as 9100. A new entry needs no count to be updated,
// as the array's length is deduced.
void RegisterModemStrings() { RegisterStringTable(kModemStrings); }

}  // namespace zelp
