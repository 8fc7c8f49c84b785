// The PDF writer the program carries in its own files (jsPDF, and for the
// quote its table plugin). The program is offline, so a writer that did not
// load means those files are damaged, and installing it again is the cure.
export const NO_PDF_WRITER_MESSAGE =
  "Tarnwick cannot make PDF files: its PDF library is missing, so the program's files are damaged. Reinstall Tarnwick to repair them.";
