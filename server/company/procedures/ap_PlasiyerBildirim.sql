-- The salesmen's notices in force today: active, begun (or without a start)
-- and not yet ended (or without an end), the newest first.
SELECT n.INCKEYNO, n.BASLIK, n.ACIKLAMA, n.BASLANGIC, n.BITIS
FROM tb_plasiyerbildirim n
WHERE n.AKTIF = 1
  AND (n.BASLANGIC IS NULL OR date(n.BASLANGIC) <= date(GETDATE()))
  AND (n.BITIS IS NULL OR date(n.BITIS) >= date(GETDATE()))
ORDER BY IFNULL(n.BASLANGIC, '') DESC, n.INCKEYNO DESC;
