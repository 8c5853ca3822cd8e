// The application's printer, shared by printer set-up and by the views' printing and preview.
#pragma once

class QPrinter;

// Made on first use and kept until the application object of Qt ends, so that a choice made in
// printer set-up holds for every later print and preview of the run.
QPrinter& AfxPrinter();
