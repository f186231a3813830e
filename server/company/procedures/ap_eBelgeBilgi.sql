-- The electronic document of a sales invoice, by the invoice's number: its
-- id (UUID) and its kind as the e-document portal names it (TIP, the
-- invoice's TBLFATUEK.ACIK16; 'EFATURA' when it names none). No row when
-- the invoice has no electronic document.
-- PARAM @BELGENO text
SELECT f.EBELGE_UUID                                 AS UUID,
       IFNULL(NULLIF(e.ACIK16, ''), 'EFATURA')       AS TIP
FROM TBLFATUIRS f
LEFT JOIN TBLFATUEK e ON e.SUBE_KODU = f.SUBE_KODU AND e.FKOD = f.FTIRSIP AND e.FATIRSNO = f.FATIRS_NO
                     AND e.CKOD = f.CARI_KODU
WHERE f.FTIRSIP = '1' AND f.FATIRS_NO = @BELGENO AND IFNULL(f.EBELGE_UUID, '') <> ''
ORDER BY f.INCKEYNO
LIMIT 1;
