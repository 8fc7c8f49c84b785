// The papers that go out, a quote's PDF and a bill of lading, which reach
// across features like those of actions.js. A paper is numbered so that one
// number names one paper; once it goes out the number belongs to the
// shipment, the settings' serial moves past it, and the quote book records
// the shipment as it went out together with the highest numbers handed out,
// all before the file is handed to the host, so the host's "Saved" follows
// a book that holds it and a number is never handed out twice.
import { session } from './session.js';
import { keepParties } from './kept-actions.js';
import { bookFailureNotice } from './core/book/quote-book.js';
import { entryAsSent, paperHome, paperNumbering, withNumber, withPaper } from './core/book/sent-papers.js';
import { withIssued } from './core/book/issued-numbers.js';
import { nextAfterBill, offeredBolNumber, usedUpBolMessage } from './core/bol/bol-number.js';
import { nextAfterQuote, quoteReference, usedUpQuoteMessage } from './core/shipment/quote-number.js';
import { recordPaper, sentPaper } from './ui/book/history-store.js';
import { renderHistory } from './ui/book/history.js';
import { showBill } from './ui/bol/bill-section.js';
import { showDetails } from './ui/shipment/quote-details.js';
import { showNotice } from './ui/kit/notice.js';
import { saveState } from './ui/saved/storage.js';

// What each kind of paper is called, where its numbering lives in the
// settings, and how it moves.
const KINDS = {
  quote: {
    name: 'Quote',
    settings: () => session.appState.quote,
    offered: quoteReference,
    nextAfter: nextAfterQuote,
    usedUp: usedUpQuoteMessage,
  },
  bill: {
    name: 'BOL',
    settings: () => session.appState.bol,
    offered: offeredBolNumber,
    nextAfter: nextAfterBill,
    usedUp: usedUpBolMessage,
  },
};

// A paper of `kind` about to be made from the working shipment and the
// quote whose result is shown, with `number`: { kind, number, at, shipment,
// record, renumbered }. A reprint of a paper the book holds keeps its number
// and the time it was first made; a number that went out on a paper that
// said something else gives way to the next one (`renumbered`: the number
// it replaced), which is '' once every number is used up.
export function numberPaper(kind, number) {
  const { shipment, record } = session;
  const paper = { kind, number, at: new Date(), shipment, record, renumbered: null };
  if (number === '') return paper;
  const entry = record
    ? entryAsSent(record.entry, { ...shipment, details: withNumber(kind, shipment.details, number) })
    : null;
  const numbering = paperNumbering(kind, sentPaper(kind, number), entry);
  if (numbering.how === 'reprint') return { ...paper, at: numbering.at };
  if (numbering.how === 'new') return paper;
  const { offered, settings } = KINDS[kind];
  return { ...paper, number: offered(settings()), renumbered: number };
}

// The settings' serial past `number`; a notice once the last one went.
function moveSerial(kind, number) {
  const { settings, nextAfter, usedUp, offered } = KINDS[kind];
  const numbering = settings();
  const next = nextAfter(numbering, number);
  if (next === numbering.next) return;
  numbering.next = next;
  saveState();
  if (offered(numbering) === '') showNotice(usedUp(numbering));
}

function numberChangeNotice({ kind, number, renumbered }) {
  const { name } = KINDS[kind];
  const what = kind === 'quote' ? 'a quote' : 'a bill';
  return `${name} ${renumbered} went out on ${what} that said otherwise, so this one is ${name} ${number}.`;
}

// `paper` (see numberPaper) went out: its number is the shipment's, the
// serial moves past it, its parties are kept, and the book records the
// quote as it went out. Resolves once the book holds it, or a notice said
// why it does not, ending with `outcome` ("The file is being saved all
// the same."): the paper goes out either way.
export async function paperSent(paper, outcome) {
  const { kind, number, at, shipment, record } = paper;
  shipment.details = withNumber(kind, shipment.details, number);
  if (shipment === session.shipment) {
    showDetails();
    showBill();
  }
  moveSerial(kind, number);
  if (paper.renumbered) showNotice(numberChangeNotice(paper));
  keepParties(shipment.details);
  if (!record) return;
  const home = paperHome(record.entry, entryAsSent(record.entry, shipment), at);
  const entry = withPaper(home.entry, kind, number, at);
  const settings = KINDS[kind].settings();
  try {
    const counted = (issued) => withIssued(issued, kind, number, settings);
    const kept = await recordPaper(home.replaces ? record : null, entry, counted);
    if (kept && session.record === record) session.record = kept;
  } catch (error) {
    const what = kind === 'quote' ? 'quote' : 'bill';
    showNotice(bookFailureNotice(error, `The quote book could not keep this ${what} as it went out`, outcome));
    return;
  }
  renderHistory();
}
