import '../book/history.js';
